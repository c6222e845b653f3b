# Lines whose content depends on the clock are replaced by a fixed marker, so
# the expected files stay byte-identical from run to run.
