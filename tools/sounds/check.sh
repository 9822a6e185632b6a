#!/usr/bin/env bash
# Checks the committed sound clips against the sound catalogue (catalogue.txt):
#  - the catalogue holds 78 unique names numbered 0..77 in order;
#  - every name has exactly one clip in Sounds + Sounds_zh and exactly one in
#    Sounds + Sounds_en, in the folder the catalogue names, and nothing else is there
#    (the game refuses a clip whose name is not a sound, or a name found twice);
#  - Sounds_zh and Sounds_en hold the same names;
#  - every clip decodes fully, is mono 22050 Hz, lasts within its kind's range and peaks
#    between -6 and -1 dBFS;
#  - the talking clock's words in "time" are all there, and nothing else, and decode alike;
#  - all clips together stay under 3 MB.
# Prints a table (name, folder, seconds, peak dBFS) and "check: N passed, N failed".
#
#   tools/sounds/check.sh [ASSETS_DIR]
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="${1:-$here/../../assets}"
catalogue="$here/catalogue.txt"
max_total=$((3 * 1024 * 1024))

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }

for tool in sox soxi awk; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 2; }
done
[ -f "$catalogue" ] || { echo "FAIL: no $catalogue"; exit 2; }
[ -d "$assets" ] || { echo "FAIL: no assets folder $assets"; exit 2; }

declare -A folder_of=()
names=()
expect=0
while IFS=$'\t' read -r index name folders _desc; do
  [ -z "$index" ] && continue
  case "$index" in \#*) continue ;; esac
  if [ "$index" != "$expect" ]; then
    fail "catalogue: entry '$name' has index $index, expected $expect"
  fi
  expect=$((expect + 1))
  if [ -n "${folder_of[$name]+x}" ]; then
    fail "catalogue: '$name' is listed twice"
    continue
  fi
  folder_of[$name]="$folders"
  names+=("$name")
done <"$catalogue"
if [ "${#names[@]}" -eq 78 ]; then pass; else fail "catalogue has ${#names[@]} names, expected 78"; fi

# Names as the game sees them: the file name without extension, per resource folder.
list_folder() {
  local dir="$assets/$1"
  [ -d "$dir" ] || return 0
  find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort
}

declare -A seen_zh=() seen_en=()
for folder in Sounds Sounds_zh Sounds_en; do
  declare -A here_names=()
  while IFS= read -r file; do
    [ -z "$file" ] && continue
    base="${file%.*}"
    if [ "$file" != "$base.ogg" ]; then
      fail "$folder/$file: only .ogg clips belong in a sound folder"
      continue
    fi
    if [ -n "${here_names[$base]+x}" ]; then
      fail "$folder/$base: two files with the same name"
    fi
    here_names[$base]=1
    if [ -z "${folder_of[$base]+x}" ]; then
      fail "$folder/$file: '$base' is not a catalogue name"
      continue
    fi
    case ",${folder_of[$base]}," in
      *",$folder,"*) pass ;;
      *) fail "$folder/$file: catalogue puts '$base' in ${folder_of[$base]}" ;;
    esac
    case "$folder" in
      Sounds) seen_zh[$base]=$((${seen_zh[$base]:-0} + 1)); seen_en[$base]=$((${seen_en[$base]:-0} + 1)) ;;
      Sounds_zh) seen_zh[$base]=$((${seen_zh[$base]:-0} + 1)) ;;
      Sounds_en) seen_en[$base]=$((${seen_en[$base]:-0} + 1)) ;;
    esac
  done < <(list_folder "$folder")
  unset here_names
done

for name in "${names[@]}"; do
  for lang in zh en; do
    if [ "$lang" = zh ]; then n="${seen_zh[$name]:-0}"; else n="${seen_en[$name]:-0}"; fi
    if [ "$n" -eq 1 ]; then pass; else fail "'$name' occurs $n times in Sounds + Sounds_$lang"; fi
  done
done

zh_list="$(list_folder Sounds_zh)"
en_list="$(list_folder Sounds_en)"
if [ "$zh_list" = "$en_list" ]; then
  pass
else
  fail "Sounds_zh and Sounds_en differ: $(diff <(echo "$zh_list") <(echo "$en_list") | grep '^[<>]' | tr '\n' ' ')"
fi

# Decode every clip and measure it.
printf '%-20s %-10s %8s %8s\n' name folder seconds peak_dB
total=0
for name in "${names[@]}"; do
  IFS=',' read -r -a dirs <<<"${folder_of[$name]}"
  for folder in "${dirs[@]}"; do
    f="$assets/$folder/$name.ogg"
    [ -f "$f" ] || continue
    size=$(stat -c %s "$f")
    total=$((total + size))
    rate=$(soxi -r "$f" 2>/dev/null)
    chans=$(soxi -c "$f" 2>/dev/null)
    stats=$(sox "$f" -n stat 2>&1) || { fail "$folder/$name.ogg does not decode"; continue; }
    read -r secs peak <<<"$(awk '
      /^Length \(seconds\)/ {len=$3}
      /^Maximum amplitude/ {mx=$3}
      /^Minimum amplitude/ {mn=$3}
      END {p = (mx > -mn ? mx : -mn); db = (p > 0 ? 20 * log(p) / log(10) : -999);
           printf "%.3f %.2f\n", len, db}' <<<"$stats")"
    printf '%-20s %-10s %8s %8s\n' "$name" "$folder" "$secs" "$peak"
    if [ "$rate" = 22050 ] && [ "$chans" = 1 ]; then pass; else
      fail "$folder/$name.ogg is ${chans} channel(s) at ${rate} Hz, expected mono 22050 Hz"; fi
    case "$name" in
      *_Bg) lo=8; hi=20 ;;
      *_|biaoyang*) lo=0.3; hi=8 ;;
      *) lo=0.1; hi=2.0 ;;
    esac
    if awk -v s="$secs" -v lo="$lo" -v hi="$hi" 'BEGIN { exit !(s > 0 && s >= lo - 0.005 && s <= hi + 0.005) }'; then
      pass
    else
      fail "$folder/$name.ogg lasts $secs s, expected $lo..$hi s"
    fi
    if awk -v p="$peak" 'BEGIN { exit !(p >= -6 && p <= -1) }'; then pass; else
      fail "$folder/$name.ogg peaks at $peak dBFS, expected -6..-1"; fi
  done
done

# The talking clock's words (folder "time"): exactly these, each decoding like a voice.
clock_words=()
for w in time dian fen 1 2 3 4 5 6 7 8 9 10 24; do clock_words+=("sd_$w"); done
for w in now am pm $(seq 0 20) 30 40 50; do clock_words+=("en_sd_$w"); done
declare -A clock_expected=()
for w in "${clock_words[@]}"; do clock_expected[$w]=1; done
while IFS= read -r file; do
  [ -z "$file" ] && continue
  base="${file%.ogg}"
  if [ "$file" = "$base" ] || [ -z "${clock_expected[$base]+x}" ]; then
    fail "time/$file: not a word of the talking clock"
  fi
done < <(list_folder time)
for w in "${clock_words[@]}"; do
  f="$assets/time/$w.ogg"
  if [ ! -f "$f" ]; then fail "time/$w.ogg is missing"; continue; fi
  total=$((total + $(stat -c %s "$f")))
  stats=$(sox "$f" -n stat 2>&1) || { fail "time/$w.ogg does not decode"; continue; }
  read -r secs peak <<<"$(awk '
    /^Length \(seconds\)/ {len=$3}
    /^Maximum amplitude/ {mx=$3}
    /^Minimum amplitude/ {mn=$3}
    END {p = (mx > -mn ? mx : -mn); db = (p > 0 ? 20 * log(p) / log(10) : -999);
         printf "%.3f %.2f\n", len, db}' <<<"$stats")"
  printf '%-20s %-10s %8s %8s\n' "$w" time "$secs" "$peak"
  if [ "$(soxi -r "$f" 2>/dev/null)" = 22050 ] && [ "$(soxi -c "$f" 2>/dev/null)" = 1 ]; then pass; else
    fail "time/$w.ogg is not mono 22050 Hz"; fi
  if awk -v s="$secs" 'BEGIN { exit !(s >= 0.1 && s <= 2.0) }'; then pass; else
    fail "time/$w.ogg lasts $secs s, expected 0.1..2.0 s"; fi
  if awk -v p="$peak" 'BEGIN { exit !(p >= -6 && p <= -1) }'; then pass; else
    fail "time/$w.ogg peaks at $peak dBFS, expected -6..-1"; fi
done

echo "total size: $total bytes"
if [ "$total" -le "$max_total" ]; then pass; else fail "clips total $total bytes, over $max_total"; fi

echo "check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
