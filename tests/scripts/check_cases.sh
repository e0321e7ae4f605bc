# The cases of the script tests, sourced by each: `check` runs $checkScript (a path below the
# tree made last, $work/tree) and `expect` makes a tree with the test's own makeTree first.
# Both count what failed in $failures.

# check <name> <exit status> [text the report must hold]: runs the check of the tree made last.
check() {
  local name=$1 want=$2 report=${3:-} out rc
  out=$("$work/tree/$checkScript" 2>&1)
  rc=$?
  if [[ $rc -ne $want ]]; then
    echo "FAIL $name: expected exit status $want, got $rc:"
    echo "$out"
    failures=$((failures + 1))
  elif [[ -n $report && $out != *"$report"* ]]; then
    echo "FAIL $name: the report does not say '$report':"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# expect <name> <pass|fail> <planted line> [text the report must hold]
expect() {
  makeTree "$work/tree" "$3"
  check "$1" "$([[ $2 == pass ]] && echo 0 || echo 1)" "${4:-}"
}
