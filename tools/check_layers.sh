#!/bin/bash
# Checks the layer order of the program's folders, lowest first:
#
#     platform/ <- core/ <- route/ <- trains/ <- vehicles/, scenery/ <- app/
#
# A file may include headers of its own folder and of the folders below it,
# never of a folder above it or beside it (vehicles/ and scenery/ stand side
# by side and know nothing of each other).  Only app/ knows the application
# object.  tools/ and tests/ stand outside the order and may include anything.
#
#     bash tools/check_layers.sh [SOURCE_ROOT]
#
# Prints one line per offending include or name and exits 1 when there is
# any, 0 otherwise.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

declare -A rank=([platform]=0 [core]=1 [route]=2 [trains]=3 [vehicles]=4 [scenery]=4 [app]=5)
status=0

for folder in "${!rank[@]}"; do
    [[ -d $folder ]] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        text=${rest#*:}
        path=${text#*include*[<\"]}
        path=${path%%[>\"]*}
        target=${path%%/*}
        if [[ $path == ../* ]]; then
            echo "$file:$line: includes \"$path\": name headers from the source root"
            status=1
        elif [[ $path == */* && -v rank[$target] && $target != "$folder" ]] &&
             ((rank[$target] >= rank[$folder])); then
            echo "$file:$line: $folder/ includes $path, from a layer that is not below it"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' --include='*.h' --include='*.cpp' \
                 "$folder" || true)
done

# The application object is the top layer's own.
for folder in "${!rank[@]}"; do
    [[ $folder == app || ! -d $folder ]] && continue
    while IFS= read -r hit; do
        echo "$hit: names the application object below app/"
        status=1
    done < <(grep -rnE '\bSimApplication\b|\bApplication\(\)' --include='*.h' --include='*.cpp' "$folder" || true)
done

exit $status
