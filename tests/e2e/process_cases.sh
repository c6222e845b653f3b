#!/usr/bin/env bash
# End-to-end tests of how the program ends when its process is in trouble,
# which the cases under tests/e2e/cases cannot set up: a signal while the
# report file is written or while the runs learn, a closed standard output,
# too little memory.
#
# Usage: process_cases.sh path/to/kyrn check
# where check is one of:
#   signal          every signal that ends the program by default and that it
#                   may catch, while the report goes to its temporary file;
#                   an untrapped and a trapped SIGXFSZ beyond a file-size
#                   limit
#   learning        SIGKILL and SIGQUIT in the middle of the learning, and how
#                   soon a report folder that does not exist ends the run
#   closed-output   -o with standard output closed
#   output-device   -o naming, through links, a pipe without a name of its
#                   own: /dev/stdout, /dev/fd/N, a shell's >(command); -o
#                   /dev/stdout with standard output a file; and names of a
#                   descriptor that appends to a file (2>>log, 3>>log, >>log)
#   out-of-memory   an input that asks for more memory than a 1.5 GB limit of
#                   the address space gives, and many threads asked for under
#                   a limit that the learning exceeds (not under the
#                   sanitizers, whose shadow memory does not fit such a limit)
#   threads-under-limit  problems learnt on one thread and on eight under
#                   limits of the address space, each with the report of one
#                   thread without a limit, among them one that runs out of
#                   memory without the cap on the threads or on the
#                   allocation arenas (not under the sanitizers either)
set -u
kyrn=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
check=$2
here=$(cd "$(dirname "$0")" && pwd)
mask="$here/mask.sed"
problem="$here/../../examples/weather.kyrn"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

fail() {
  echo "$check: $*"
  failed=1
}

# Fails unless `$1` is the exit status `$2` (128 + signal for a signal).
expect_status() {
  [ "$1" -eq "$2" ] || fail "$3: exit status $1, expected $2"
}

# Fails when a temporary report file is left in the scratch directory (and
# removes it), or when report.kyrn no longer holds the old report.
expect_old_report() {
  local left
  left=$(find "$dir" -maxdepth 1 -name '.report.kyrn.*' | head -1)
  [ -z "$left" ] || fail "$1: the temporary file $(basename "$left") was left behind"
  rm -f "$dir"/.report.kyrn.*
  [ "$(cat "$dir/report.kyrn")" = "the old report" ] || fail "$1: the old report changed"
}

# The weather problem with `count` tests of long names: while the report
# file is open, each test writes a progress line of some 90 bytes on
# standard output.
write_many_tests() {
  local count=$1
  sed -n '/^tests {/q;p' "$problem"
  echo "tests {"
  for ((i = 0; i < count; i++)); do
    printf '  test_%070d { runs = play_yes, play_no method = gauge }\n' "$i"
  done
  echo "}"
  sed -n '/^events {/,$p' "$problem"
}

check_signal() {
  write_many_tests 4000 >"$dir/many.kyrn"

  # The signals whose default action ends a program and that a program may
  # catch (signal(7)); each removes the temporary file and ends the program
  # by itself.
  local signals="HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM STKFLT XCPU"
  signals+=" XFSZ VTALRM PROF IO PWR SYS"
  local n
  for ((n = $(kill -l RTMIN); n <= $(kill -l RTMAX); n++)); do signals+=" $(kill -l $n)"; done

  # Standard output is a pipe that nobody reads: once it is full, the
  # program waits in the middle of writing its report, with its temporary
  # file open, until the signal ends it. The temporary file is made once
  # the learning is done; it holds something once the report is under way.
  # The program starts with the signal's default action, even where this
  # script ignores it (nohup, a background job), and without the
  # sanitizers' handlers of faults, which it would leave in place. (Many
  # of the signals would dump a core.)
  mkfifo "$dir/pipe"
  local faults=handle_segv=0:handle_sigbus=0:handle_sigfpe=0
  local signal pid
  for signal in $signals; do
    echo "the old report" >"$dir/report.kyrn"
    exec 3<>"$dir/pipe"
    (cd "$dir" && ulimit -c 0 && exec env --default-signal="$signal" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$faults" \
      TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}$faults" \
      "$kyrn" many.kyrn -o report.kyrn >&3 3>&- 2>/dev/null) &
    pid=$!
    until [ -n "$(find "$dir" -maxdepth 1 -name '.report.kyrn.*' -size +0)" ]; do
      if ! kill -0 "$pid" 2>/dev/null; then
        fail "SIG$signal: the program ended before it wrote its report"
        break
      fi
      sleep 0.05
    done
    kill -"$signal" "$pid"
    { wait "$pid"; } 2>/dev/null
    expect_status $? $((128 + $(kill -l "$signal"))) "SIG$signal"
    exec 3>&-
    expect_old_report "SIG$signal"
  done
  rm "$dir/pipe"

  # Beyond the file-size limit the signal ends the program; trapped (and so
  # ignored by the program), the write fails instead.
  # (The shell's own note of the signal goes nowhere.)
  { (cd "$dir" && ulimit -c 0 -f 1 && exec "$kyrn" many.kyrn -o report.kyrn >/dev/null); } 2>/dev/null
  expect_status $? $((128 + 25)) "SIGXFSZ"
  expect_old_report "SIGXFSZ"
  (cd "$dir" && trap '' XFSZ && ulimit -f 1 &&
    exec "$kyrn" many.kyrn -o report.kyrn >/dev/null 2>"$dir/err")
  expect_status $? 1 "trapped SIGXFSZ"
  [ "$(cat "$dir/err")" = "Cannot write file report.kyrn: File too large" ] ||
    fail "trapped SIGXFSZ: standard error was: $(cat "$dir/err")"
  expect_old_report "trapped SIGXFSZ"
}

# Fails, and returns 1, unless the folder `$1` holds only report.kyrn with
# the old report.
expect_folder_as_it_was() {
  local left
  left=$(ls -A "$1")
  [ "$left" = "report.kyrn" ] || { fail "$2: the report's folder holds: $(echo $left)"; return 1; }
  [ "$(cat "$1/report.kyrn")" = "the old report" ] || { fail "$2: the old report changed"; return 1; }
}

# True while the child process `$1` runs (and has not ended, unwaited);
# sets `cpu` to the processor time it has taken so far, in ms.
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  # The fields after the command's name: the state, then utime and stime
  # (in clock ticks) as the 12th and 13th.
  set -- ${stat##*) }
  [ "$1" != Z ] || return 1
  cpu=$(((${12} + ${13}) * 1000 / $(getconf CLK_TCK)))
}

# Runs the command with its output dropped; sets `status` to its exit status
# and `cpu` to the processor time it took (user and system), in ms.
timed() {
  local TIMEFORMAT='%3U %3S'
  { time "$@" >/dev/null 2>&1; } 2>"$dir/times"
  status=$?
  cpu=$(tail -1 "$dir/times" | awk '{ printf "%d", ($1 + $2) * 1000 }')
}

check_learning() {
  ulimit -c 0  # SIGQUIT and an abort dump no core
  cd "$dir" || return
  # A problem that learns for a while: its runs induce their unknown values.
  python3 "$here/../../bench/make-induction.py" --mixed 300 >long.kyrn
  local status cpu
  timed "$kyrn" long.kyrn
  local learning_cpu=$cpu
  expect_status $status 0 "learning"

  # While the runs learn, nothing lies beside the report: a signal that no
  # program can catch leaves its folder as it was, and so does SIGQUIT. The
  # signal comes once the program has taken half the learning's processor
  # time (the machine's load does not change that much).
  mkdir out
  local signal pid
  for signal in KILL QUIT; do
    echo "the old report" >out/report.kyrn
    # (A command started in the background ignores SIGQUIT, and so does
    # every command when this script was started ignoring it: the program
    # starts with every signal's default action.)
    (exec env --default-signal "$kyrn" long.kyrn -o out/report.kyrn >/dev/null 2>&1) &
    pid=$!
    while expect_folder_as_it_was out "SIG$signal, while learning" && running "$pid"; do
      [ "$cpu" -lt $((learning_cpu / 2)) ] || break
      sleep 0.05
    done
    running "$pid" || fail "SIG$signal: the program ended before the signal"
    kill -"$signal" "$pid"
    { wait "$pid"; } 2>/dev/null
    expect_status $? $((128 + $(kill -l "$signal"))) "SIG$signal, while learning"
    expect_folder_as_it_was out "SIG$signal, after the learning was cut short"
  done

  # A report folder that does not exist still ends the run before the
  # events are read: in well under a tenth of the learning's processor time.
  timed "$kyrn" long.kyrn -o missing/report.kyrn
  expect_status $status 134 "missing report folder"
  [ $((cpu * 10)) -lt "$learning_cpu" ] ||
    fail "missing report folder: ended after $cpu ms of processor time; learning takes $learning_cpu ms"
}

check_closed_output() {
  cp "$problem" "$dir/w.kyrn"
  (cd "$dir" && "$kyrn" w.kyrn -o report.kyrn >/dev/null 2>&1)
  expect_status $? 0 "standard output open"
  sed -f "$mask" "$dir/report.kyrn" >"$dir/open.masked"
  rm "$dir/report.kyrn"
  # The progress lines do not land in the report; writing them fails as it
  # does without -o.
  (cd "$dir" && "$kyrn" w.kyrn -o report.kyrn >&- 2>"$dir/err")
  expect_status $? 1 "standard output closed"
  [ "$(cat "$dir/err")" = "Cannot write standard output: Bad file descriptor" ] ||
    fail "standard output closed: standard error was: $(cat "$dir/err")"
  sed -f "$mask" "$dir/report.kyrn" >"$dir/closed.masked"
  diff -u "$dir/open.masked" "$dir/closed.masked" ||
    fail "the report differs when standard output is closed"
  (cd "$dir" && "$kyrn" w.kyrn >&- 2>"$dir/err")
  expect_status $? 1 "standard output closed, no -o"
  [ "$(cat "$dir/err")" = "Cannot write standard output: Bad file descriptor" ] ||
    fail "standard output closed, no -o: standard error was: $(cat "$dir/err")"
}

# -o with a name that leads, through links, to a pipe that has no name of
# its own: /dev/stdout in a pipeline, /dev/fd/N, a shell's >(command). The
# report goes into the pipe, among the progress lines, as it would go to a
# named pipe, and the program ends with 0.
check_output_device() {
  cp "$problem" "$dir/w.kyrn"
  (cd "$dir" && "$kyrn" w.kyrn -o report.kyrn >/dev/null 2>&1)
  expect_status $? 0 "report file"
  sed -f "$mask" "$dir/report.kyrn" >"$dir/report.masked"
  rm "$dir/report.kyrn"
  # Without -o, standard output is the progress and the report in order.
  (cd "$dir" && "$kyrn" w.kyrn 2>/dev/null | sed -f "$mask" >"$dir/plain.masked")
  # $dir/out, the run with -o $1 ($2), holds what standard output holds
  # without -o, but for the name on the "Creating file" line, and nothing
  # went to standard error.
  expect_plain_output() {
    [ ! -s "$dir/err" ] || fail "-o $1 $2: standard error was: $(cat "$dir/err")"
    sed -f "$mask" "$dir/out" | sed "s|^# Creating file $1\$|# Creating file |" |
      diff -u "$dir/plain.masked" - >/dev/null ||
      fail "-o $1 $2: other lines than standard output holds"
  }
  local name
  for name in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
    (cd "$dir" && "$kyrn" w.kyrn -o "$name" 2>"$dir/err" | cat >"$dir/out"
      exit "${PIPESTATUS[0]}")
    expect_status $? 0 "-o $name into a pipe"
    expect_plain_output "$name" "into a pipe"
  done
  # Standard output a file: the report goes on after the progress lines,
  # the file is not replaced.
  for name in /dev/stdout /dev/fd/1; do
    (cd "$dir" && "$kyrn" w.kyrn -o "$name" >"$dir/out" 2>"$dir/err")
    expect_status $? 0 "-o $name into a file"
    expect_plain_output "$name" "into a file"
  done
  rm -f "$dir/out"
  (cd "$dir" && "$kyrn" w.kyrn -o >(cat >"$dir/substituted") >/dev/null 2>"$dir/err")
  expect_status $? 0 "-o >(command)"
  [ ! -s "$dir/err" ] || fail "-o >(command): standard error was: $(cat "$dir/err")"
  # The command may still be writing when the program has ended.
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    sed -f "$mask" "$dir/substituted" | cmp -s - "$dir/report.masked" && break
    sleep 0.05
  done
  sed -f "$mask" "$dir/substituted" | cmp -s - "$dir/report.masked" ||
    fail "-o >(command): the command got another report"
  # A file that a descriptor appends to keeps its earlier lines: the report,
  # and on standard output the progress lines before it, come after them.
  expect_appended() {
    [ "$(head -1 "$dir/log")" = "an earlier line" ] || fail "$1: the earlier line was lost"
    tail -n +2 "$dir/log" | sed -f "$mask" | sed "s|^# Creating file $3\$|# Creating file |" |
      cmp -s - "$2" || fail "$1: the report does not follow the earlier line"
    [ ! -s "$dir/err" ] || fail "$1: standard error was: $(cat "$dir/err")"
  }
  echo "an earlier line" >"$dir/log"
  : >"$dir/err"
  (cd "$dir" && "$kyrn" w.kyrn -o /dev/stderr >/dev/null 2>>"$dir/log")
  expect_status $? 0 "-o /dev/stderr 2>>log"
  expect_appended "-o /dev/stderr 2>>log" "$dir/report.masked" /dev/stderr
  echo "an earlier line" >"$dir/log"
  (cd "$dir" && "$kyrn" w.kyrn -o /dev/fd/3 >/dev/null 2>"$dir/err" 3>>"$dir/log")
  expect_status $? 0 "-o /dev/fd/3 3>>log"
  expect_appended "-o /dev/fd/3 3>>log" "$dir/report.masked" /dev/fd/3
  echo "an earlier line" >"$dir/log"
  (cd "$dir" && "$kyrn" w.kyrn -o /dev/stdout >>"$dir/log" 2>"$dir/err")
  expect_status $? 0 "-o /dev/stdout >>log"
  expect_appended "-o /dev/stdout >>log" "$dir/plain.masked" /dev/stdout
  local left
  left=$(ls -A "$dir" | grep '^\.')
  [ -z "$left" ] || fail "a temporary file was left: $left"
}

check_out_of_memory() {
  # The first run is covered (on a worker thread when there are several)
  # while the second one's genetic search, on the calling thread, asks for a
  # population of 2^31 - 1. Memory runs out while learning, after the
  # temporary report file is made: this pins the message, the exit code, the
  # temporary file removed and the old report left as it was.
  cat >"$dir/ga.kyrn" <<'PROBLEM'
domains { pair nominal { x, y } }
attributes { a pair  b pair  cls nominal { yes, no } }
runs {
  cls_no { consequent = [cls = no] }
  cls_yes {
    consequent = [cls = yes]
    counting_attribute = ga, 2147483647, 1, 1, 5
  }
}
events { x, x, yes  x, y, yes  y, x, no  y, y, no }
PROBLEM
  echo "the old report" >"$dir/report.kyrn"
  (cd "$dir" && ulimit -v 1500000 && exec "$kyrn" ga.kyrn -o report.kyrn >/dev/null 2>"$dir/err")
  expect_status $? 1 "out of memory"
  [ "$(cat "$dir/err")" = "Error: out of memory" ] ||
    fail "out of memory: standard error was: $(cat "$dir/err")"
  expect_old_report "out of memory"

  # Far more threads asked for than the machine has, under limits that the
  # learning of three runs inducing their unknown values exceeds on a few
  # cores (on one core it may fit): the end is either a whole run or the
  # message, never an abort.
  python3 "$here/../../bench/make-induction.py" --mixed 200 >"$dir/mixed.kyrn"
  local status
  for limit in 150000 200000; do
    (ulimit -v $limit && KYRN_THREADS=1000 exec "$kyrn" "$dir/mixed.kyrn" >/dev/null 2>"$dir/err")
    status=$?
    if [ $status -eq 0 ]; then
      [ ! -s "$dir/err" ] || fail "many threads, $limit KB: standard error was: $(cat "$dir/err")"
    else
      expect_status $status 1 "many threads, $limit KB"
      [ "$(cat "$dir/err")" = "Error: out of memory" ] ||
        fail "many threads, $limit KB: standard error was: $(cat "$dir/err")"
    fi
  done
}

# The report of one thread without a limit, masked, for the problem read
# from the arguments; in the file `$1`.
one_threads_report() {
  local one=$1
  shift
  KYRN_THREADS=1 "$kyrn" "$@" 2>/dev/null | sed -f "$mask" >"$one"
}

# Runs the program on the arguments after the first three with `$3` threads
# under a limit of `$2` KB on the address space; fails unless it ends with
# exit status 0, nothing on standard error and the report in the file `$1`
# (masked), which one_threads_report wrote.
expect_report_under_limit() {
  local one=$1 limit=$2 threads=$3
  shift 3
  local label status
  label="$(basename "$one" .one), $limit KB, $threads threads"
  (ulimit -v "$limit" && KYRN_THREADS=$threads exec "$kyrn" "$@" >"$dir/out" 2>"$dir/err")
  status=$?
  expect_status $status 0 "$label"
  [ ! -s "$dir/err" ] || fail "$label: standard error was: $(cat "$dir/err")"
  sed -f "$mask" "$dir/out" | cmp -s - "$one" ||
    fail "$label: the report differs from one thread's"
}

# C4.5 files (stem `$1`, for -f) of a wide problem of eight classes, so eight
# runs: 1 000 continuous attributes with values 0-9, 40 rows, the classes
# in turn.
write_eight_classes() {
  python3 - "$1" <<'PROBLEM'
import random
import sys

random.seed(5)
classes = ["c%d" % i for i in range(8)]
with open(sys.argv[1] + ".names", "w") as out:
    out.write(", ".join(classes) + ".\n\n")
    for n in range(1, 1001):
        out.write("a%d: continuous.\n" % n)
with open(sys.argv[1] + ".data", "w") as out:
    for row in range(40):
        values = [str(random.randint(0, 9)) for _ in range(1000)]
        out.write(",".join(values + [classes[row % 8]]) + "\n")
PROBLEM
}

check_threads_under_limit() {
  # Under a limit on the address space, as many threads as the machine has
  # learn what one thread learns within the limit, with the same report:
  # the threads' allocation arenas and stacks must not take the limit (an
  # arena of 64 MB each, or every allocation mapped alone when there is no
  # room for one). 100 MB leaves the learning to one thread; 250 MB to a
  # few that share the main arena; 600 MB to the machine's threads, up to
  # eight, with a second arena. The problems: runs that induce their
  # unknown values (nested runs on the threads), and a ten-fold
  # cross-validation (folds on the threads).
  local examples="$here/../../examples" problem limit threads
  for problem in unknowns machines; do
    one_threads_report "$dir/$problem.one" "$examples/$problem.kyrn" "$examples/$problem.data"
    for limit in 100000 250000 600000; do
      for threads in 1 8; do
        expect_report_under_limit "$dir/$problem.one" $limit $threads \
          "$examples/$problem.kyrn" "$examples/$problem.data"
      done
    done
  done

  # Each cap on its own: eight runs learnt side by side hold their memory at
  # once. One thread learns them within about 38 MB of address space, two
  # within about 65 MB, eight within about 160 MB (each with its stack).
  # Under 60 000 KB the cap of one thread per 64 MB leaves one; without it,
  # two threads or more run out of memory. Under 150 000 KB two threads
  # allocate from the main arena; without the cap on the arenas, a worker
  # thread's own arena (128 MB mapped to keep 64) finds no room, and every
  # allocation of that thread is mapped alone: out of memory within a
  # second.
  write_eight_classes "$dir/eight-classes"
  one_threads_report "$dir/eight-classes.one" -f "$dir/eight-classes"
  for limit in 60000 150000; do
    expect_report_under_limit "$dir/eight-classes.one" $limit 8 -f "$dir/eight-classes"
  done
}

case "$check" in
  signal) check_signal ;;
  learning) check_learning ;;
  closed-output) check_closed_output ;;
  output-device) check_output_device ;;
  out-of-memory) check_out_of_memory ;;
  threads-under-limit) check_threads_under_limit ;;
  *) fail "no such check" ;;
esac
[ $failed -eq 0 ] && echo "$check: ok"
exit $failed
