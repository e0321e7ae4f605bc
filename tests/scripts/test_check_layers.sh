#!/usr/bin/env bash
# scripts/check_layers on small trees made here (its own copy of the script and of layers.txt
# beside them) and on the real tree: each case says whether the check must pass and, when it
# fails, a line its report must hold.
set -uo pipefail
top=${1:?usage: test_check_layers.sh <source tree>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree holding one view source with the given include line, and the headers it may name.
makeTree() {
  local tree=$1 include=$2
  rm -rf "$tree"
  mkdir -p "$tree/scripts" "$tree/host" "$tree/app/views/shared" "$tree/app/data_layer/drivers" \
    "$tree/app/data_layer/contracts" "$tree/app/data_layer/downloads" "$tree/app/data_layer/cloud" \
    "$tree/app/providers" "$tree/app/views/router" "$tree/app/views/screens" "$tree/app/print"
  cp "$top/scripts/check_layers" "$top/scripts/layers.txt" "$tree/scripts/"
  for header in data_layer/drivers/http_transport.h data_layer/contracts/request_headers.h \
    data_layer/downloads/file_downloads.h data_layer/cloud/cloud_access.h providers/some_provider.h \
    views/router/app_router.h views/screens/some_screen.h print/print_node.h; do
    echo '#pragma once' >"$tree/app/$header"
  done
  printf '#include "views/shared/screen.h"\n%s\n' "$include" >"$tree/app/views/shared/screen.cpp"
  echo '#pragma once' >"$tree/app/views/shared/screen.h"
}

checkScript=scripts/check_layers
source "$(dirname "$0")/check_cases.sh"

expect "a view including the transport" fail '#include "data_layer/drivers/http_transport.h"' \
  'app/views/shared/screen.cpp:2: #include "data_layer/drivers/http_transport.h" -- kit may not include app/data_layer/drivers'
expect "a view including a request style" fail '#include <data_layer/contracts/request_headers.h>' \
  'kit may not include app/data_layer/contracts'
expect "a view reaching the transport through .." fail '#include "../../data_layer/drivers/http_transport.h"' \
  'kit may not include app/data_layer/drivers'
expect "a view including the downloads of the data layer" pass '#include "data_layer/downloads/file_downloads.h"'
expect "a view including a provider" pass '#include "providers/some_provider.h"'
expect "the kit including the print engine" pass '#include "print/print_node.h"'
expect "the kit including a screen" fail '#include "views/screens/some_screen.h"' \
  'app/views/shared/screen.cpp:2: #include "views/screens/some_screen.h" -- kit may not include screens'
expect "the kit including the router" fail '#include "views/router/app_router.h"' 'kit may not include router'

# The print engine sits below the views and the providers.
for included in providers/some_provider.h views/shared/screen.h; do
  makeTree "$work/tree" ''
  printf '#include "%s"\n' "$included" >"$work/tree/app/print/print_node.cpp"
  check "the print engine including $included" 1 "app/print/print_node.cpp:1: #include \"$included\" -- print may not include"
done

expect "a view opening the door to the cloud operations" fail '#include "data_layer/cloud/cloud_access.h"' \
  'app/views/shared/screen.cpp:2: #include "data_layer/cloud/cloud_access.h" -- kit may not include app/data_layer/cloud'

# The door is opened by source files below the views only: a provider's .cpp may, a header may not
# (a view including that header would get the door with it), wherever the header lives.
makeTree "$work/tree" ''
printf '#include "providers/some_provider.h"\n#include "data_layer/cloud/cloud_access.h"\n' \
  >"$work/tree/app/providers/some_provider.cpp"
check "a provider source opening the door" 0
for doorHeader in providers/some_provider.h data_layer/contracts/request_headers.h; do
  makeTree "$work/tree" ''
  printf '#pragma once\n#include "data_layer/cloud/cloud_access.h"\n' >"$work/tree/app/$doorHeader"
  check "a header opening the door ($doorHeader)" 1 \
    "app/$doorHeader:2: #include \"data_layer/cloud/cloud_access.h\" -- a header may not include app/data_layer/cloud/cloud_access.h"
done

# The forbidden folders bind only the layer they name: the data layer includes its own transport.
makeTree "$work/tree" ''
printf '#include "data_layer/drivers/http_transport.h"\n' >"$work/tree/app/data_layer/downloads/file_downloads.cpp"
check "the data layer including its transport" 0

# A forbid line that names no layer is an error of layers.txt (exit status 2), not a pass.
makeTree "$work/tree" ''
echo 'forbid nolayer : app/data_layer/drivers' >>"$work/tree/scripts/layers.txt"
check "a forbid line naming no layer" 2

if out=$("$top/scripts/check_layers" 2>&1); then
  echo "ok   the source tree"
else
  echo "FAIL the source tree:"
  echo "$out"
  failures=$((failures + 1))
fi

((failures == 0))
