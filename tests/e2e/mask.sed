# Lines whose content depends on the clock are replaced by a fixed marker, so
# the expected files stay byte-identical from run to run.
# Learning times of a run's output hypotheses block.
s/^  # -- System (CPU) time  = .*/  # -- System (CPU) time  = <masked>/
s/^  # -- User (Total) time  = .*/  # -- User (Total) time  = <masked>/
# Times at the end of a test's report.
s/^.* of System (CPU) time $/<masked> of System (CPU) time /
s/^.* of User (Total) time $/<masked> of User (Total) time /
# Times in the summary of a cross-validation.
s/^ Avg Learn Time = .*/ Avg Learn Time = <masked>/
s/^ Avg Test Time  = .*/ Avg Test Time  = <masked>/
