# shellcheck shell=bash
# Sourced by each test of CI's root step, as root: a folder of the test's own
# that goes at its end, a count of failures, and runs of .ci/as-ordinary-user
# whose every account and folder is known, whatever the code under test
# tells, because shims in front of PATH record them.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

work=""
trap 'rm -rf -- ${work:+"$work"}' EXIT
work="$(mktemp -d)"
# Others may enter it: a test runs some of it as an ordinary user.
chmod 0755 "$work"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Ends the test: its status tells whether anything failed.
conclude() {
  [ "$failures" -eq 0 ] || exit 1
}

# start_run NAME PATH SIGNAL_AT SCRIPT [ARGUMENT...]
#
# Starts, in the background, .ci/as-ordinary-user SCRIPT ARGUMENT... with
# PATH and, in front of it, the folder $work/NAME/shims: there mktemp records
# what it makes in $work/NAME/folders, and useradd the account it is asked for
# in $work/NAME/accounts. When SIGNAL_AT names a command, its shim first
# sends SIGTERM to the script (once). The script's output goes to
# $work/NAME/log and its pid to $work/NAME/pid.
start_run() {
  local name="$1" path="$2" signal_at="$3" command real
  shift 3
  local place="$work/$name"
  mkdir -p "$place/shims"
  : >"$place/folders"
  : >"$place/accounts"
  : >"$place/log"
  for command in mktemp useradd "$signal_at"; do
    [ -n "$command" ] && [ ! -e "$place/shims/$command" ] || continue
    # A command the given PATH does not find gets no shim either.
    real="$(PATH="$path" command -v "$command")" || continue
    {
      echo '#!/usr/bin/env bash'
      printf 'place=%q\nreal=%q\n' "$place" "$real"
      if [ "$command" = "$signal_at" ]; then
        echo '! mkdir "$place/signalled" 2>/dev/null || kill -TERM "$(cat "$place/pid")"'
      fi
      case "$command" in
        mktemp) echo 'made="$("$real" "$@")" || exit; echo "$made" >>"$place/folders"; echo "$made"; exit 0' ;;
        useradd) echo 'echo "${*: -1}" >>"$place/accounts"' ;;
      esac
      echo 'exec "$real" "$@"'
    } >"$place/shims/$command"
    chmod +x "$place/shims/$command"
  done
  PATH="$place/shims:$path" bash -c 'echo "$$" >"$0"; exec .ci/as-ordinary-user "$@"' "$place/pid" "$@" \
    >"$place/log" 2>&1 &
  echo "$!" >"$place/started"
}

# end_run NAME: waits for the run started as NAME; its exit status is left
# in $status.
# shellcheck disable=SC2034 # read by the test that sourced this
end_run() {
  status=0
  wait "$(cat "$work/$1/started")" || status=$?
}

# The live processes of a uid, or whose command line names a path, one a line.
processes_of_uid() {
  ps -o pid=,stat=,args= -U "$1" -u "$1" | awk '$2 !~ /^Z/' || true
}
processes_naming() {
  ps -e -o pid=,args= | grep -F -- "$1" | grep -v -F "grep -F" || true
}

# nothing_left NAME: fails unless every account and folder the run started
# as NAME made is gone, and every process of the account or naming the folder.
nothing_left() {
  local name="$1" folder account uid
  while IFS= read -r folder; do
    [ ! -e "$folder" ] || fail "$name: the folder $folder is left"
    [ -z "$(processes_naming "$folder")" ] || fail "$name: processes naming $folder are left: $(processes_naming "$folder")"
  done <"$work/$name/folders"
  while IFS= read -r account; do
    ! getent passwd "$account" >/dev/null || fail "$name: the account $account is left"
    ! getent group "$account" >/dev/null || fail "$name: the group $account is left"
    uid="${account##*-}"
    [ -z "$(processes_of_uid "$uid")" ] || fail "$name: processes of uid $uid are left: $(processes_of_uid "$uid")"
  done <"$work/$name/accounts"
}

# wait_for_line NAME TEXT: waits until the run's output holds a line with
# TEXT, or the run has ended; fails in the second case.
wait_for_line() {
  local name="$1" text="$2"
  until grep -q -F -- "$text" "$work/$name/log"; do
    if ! kill -0 "$(cat "$work/$name/started")" 2>/dev/null; then
      fail "$name: the run ended before it printed \"$text\""
      return 1
    fi
    sleep 0.1
  done
}
