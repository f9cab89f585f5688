#!/usr/bin/env bash
# Rebuilds the seed corpora fuzz/corpus/<target>/ from the committed resources and test
# fixtures (small samples of each, so that a run starts from real data). Needs unzip, zip,
# sqlite3 and python3. Run it again after the data formats change.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
res="$root/resources"
fix="$root/tests/fixtures"
pw=$(sed -n 's/^ARCHIVE_PASSWORD=//p' "$root/build.settings")
out="$here/corpus"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rm -rf "$out"
mkdir -p "$out"
printf '* -text\n' > "$out/.gitattributes"   # seeds are bytes, whatever their line ends
mkdir -p "$out"/{zip_archive,zip_pack,level_text,level_line,chapter,daily_levels,cross_layout,config_document,string_table,prefs_store,stored_values,saved_progress,meaning_document,account_save,store_record,daily_calendar,config_body,stats_log,offerwall_server,gift_offer,input_script,config_validators}

text() { unzip -p -P "$pw" "$1"; }   # decrypted text of a level archive
firstLines() { text "$1" > "$tmp/level.txt"; head -n "$2" "$tmp/level.txt"; }

# --- level archives: the fixture archives and the smaller packaged ones ---
for f in "$fix"/archive/*.bytes "$fix"/res/*/*.bytes; do
  cp "$f" "$out/zip_archive/$(basename "$(dirname "$f")")_$(basename "$f")"
done
for f in en_sword en_test_levels en_dailybonus; do cp "$res/English/$f.bytes" "$out/zip_archive/$f.bytes"; done

# --- sprite packs: a few images of the key pack, stored and deflated, with a folder entry ---
(cd "$tmp" && unzip -q "$res/Packs/key" A.png E.png && mkdir -p sub && cp E.png sub/ &&
 zip -q -0 -X "$out/zip_pack/stored.zip" A.png E.png && zip -q -9 -X "$out/zip_pack/deflated.zip" E.png sub sub/E.png)

# --- level files (decrypted): the fixtures and the first lines of real files ---
for f in "$fix"/src/res/English/*.txt "$fix"/src/res/Level/*.txt; do cp "$f" "$out/level_text/fixture_$(basename "$f")"; done
for f in en_levelword en_eword en_sword en_dailybonus; do firstLines "$res/English/$f.bytes" 40 > "$out/level_text/$f.txt"; done
for l in de fr jp ru th pl hu; do firstLines "$res/Level/${l}_wordlevels.bytes" 30 > "$out/level_text/${l}_wordlevels.txt"; done

# --- single level lines ---
n=0
for f in "$res"/English/en_levelword.bytes "$res"/Level/{de,jp,ru,th,cs}_wordlevels.bytes; do
  for line in 1 250; do
    firstLines "$f" "$line" | tail -n 1 | tr -d '\r\n' > "$out/level_line/line_$n.txt"
    n=$((n + 1))
  done
done

# --- the meaning document: the first entries, one entry, and one with a broken entry ---
text "$res/English/en_meanings.bytes" > "$tmp/meanings.json"
python3 - "$tmp/meanings.json" "$out/meaning_document" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1], encoding="utf-8-sig"))
out = sys.argv[2]
json.dump(doc[:20], open(f"{out}/first_twenty.json", "w"), ensure_ascii=False)
json.dump(doc[-1:], open(f"{out}/last.json", "w"), ensure_ascii=False)
json.dump(doc[:3] + [{"word": 5, "meanPart": []}, {"word": "X"}] + doc[3:5], open(f"{out}/with_bad_entries.json", "w"), ensure_ascii=False)
PY

# --- chapter files ---
for f in "$res"/*/*chapter*.txt; do cp "$f" "$out/chapter/$(basename "$f")"; done

# --- daily crosswords: the fixture document, the first levels of the packaged one, and the
# same levels as lines for the layout target ---
cp "$fix/src/res/English/en_test_levels.txt" "$out/daily_levels/fixture.json"
text "$res/English/en_test_levels.bytes" > "$tmp/daily.json"
python3 - "$tmp/daily.json" "$fix/src/res/English/en_test_levels.txt" "$out" <<'PY'
import json, sys
real = json.load(open(sys.argv[1], encoding="utf-8-sig"))
fixture = json.load(open(sys.argv[2], encoding="utf-8-sig"))
out = sys.argv[3]
levels = real["LevelItems"]
json.dump({"LevelItems": levels[:4]}, open(f"{out}/daily_levels/first_four.json", "w"))
json.dump({"LevelItems": levels[-1:]}, open(f"{out}/daily_levels/last.json", "w"))
for i, lv in enumerate(fixture["LevelItems"] + levels[:6]):
    with open(f"{out}/cross_layout/level_{i}.txt", "w") as f:
        f.write(f'{lv["columnLength"]} {lv["rowLength"]}\n')
        for p in lv["PuzzleItems"]:
            f.write(f'{p["row"]} {p["column"]} {p["direction"]} {p["puzzle"]}\n')
PY

# --- configuration document ---
cp "$res/Config/BeanConfig.json" "$out/config_document/BeanConfig.json"
python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1])), separators=(",", ":")))' \
  "$res/Config/BeanConfig.json" > "$out/config_document/BeanConfig_min.json"

# --- string tables ---
for l in English Japanese Thailand Russian; do cp "$res/Strings/$l.json" "$out/string_table/$l.json"; done

# --- values read back from the store: store files and the same kind of content as lines ---
schema='CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT);'
values="INSERT INTO kv VALUES('Totalcoin',0,250,NULL,NULL),('language',0,1,NULL,NULL),
  ('banben',1,NULL,7.0,NULL),('launch',0,12,NULL,NULL),('finishnum',0,37,NULL,NULL),('nowL',0,38,NULL,NULL),
  ('Germanfinishnum',0,5,NULL,NULL),('GermanNowL',0,5,NULL,NULL),('MaxEnglishLevels_5_3',0,1915,NULL,NULL),
  ('anzhuandate',2,NULL,NULL,'2024/01/05'),('Contry',2,NULL,NULL,'in'),('hsales',0,9,NULL,NULL);"
sqlite3 "$out/prefs_store/game.db" "PRAGMA page_size=512; $schema $values"
sqlite3 "$out/prefs_store/wal.db" "PRAGMA page_size=512; PRAGMA journal_mode=WAL; $schema $values PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
sqlite3 "$out/prefs_store/legacy.db" "PRAGMA page_size=512; $schema INSERT INTO kv VALUES('language_type',0,5,NULL,NULL),('us_latest_level',0,40,NULL,NULL),('coin',0,90,NULL,NULL),('banben',1,NULL,4.3,NULL),('pkwordtest4_7',0,1,NULL,NULL);"
sqlite3 "$out/prefs_store/other_table.db" "PRAGMA page_size=512; CREATE TABLE kv(k TEXT, v TEXT); INSERT INTO kv VALUES('a','b');"
: > "$out/prefs_store/empty.db"
# Records for the stored-values target (see fuzz/stored_records.h for the layout;
# the key numbers index its key table). Rows (wide integers, doubles, long strings) go into a
# store file first, as an earlier run would have left them.
python3 - "$out/stored_values" "$here/stored_records.h" <<'PY'
import re, struct, sys
out, src = sys.argv[1], open(sys.argv[2]).read()
keys = re.findall(r'"([^"]+)"', src[src.index("kStoredKeys[] = {"):src.index("};", src.index("kStoredKeys[] = {"))])
cap = 4 << 20  # plat::Prefs::kMaxStringBytes
def rec(key, value):
    k = bytes([keys.index(key)])
    if isinstance(value, int): return k + b"\0" + struct.pack("<i", value)
    if isinstance(value, float): return k + b"\1" + struct.pack("<f", value)
    v = value.encode(); return k + b"\2" + bytes([len(v)]) + v
def row_int(key, value): return bytes([keys.index(key), 3]) + struct.pack("<q", value)
def row_double(key, value): return bytes([keys.index(key), 4]) + struct.pack("<d", value)
def long_string(key, length, fill, as_row=True):
    return bytes([keys.index(key), 5 if as_row else 7]) + length.to_bytes(3, "little") + fill.encode()
seeds = {
    "game": [("Totalcoin", 250), ("language", 1), ("banben", 7.0), ("launch", 12), ("finishnum", 37),
             ("nowL", 38), ("Germanfinishnum", 5), ("GermanNowL", 5), ("MaxEnglishLevels_5_3", 1915),
             ("anzhuandate", "2024/01/05")],
    "legacy": [("language_type", 5), ("us_latest_level", 40), ("de_latest_level", 12), ("coin", 90),
               ("banben", 4.3), ("hsales", 9), ("Contry", "in"), ("pkwordtest4_7", 1), ("wordtest4_8", 3)],
}
for name, records in seeds.items():
    open(f"{out}/{name}.bin", "wb").write(b"".join(rec(k, v) for k, v in records))
# Stored numbers past 32 bits and floats that are no numbers; then a write of this run.
open(f"{out}/wide_numbers.bin", "wb").write(b"".join([
    row_int("finishnum", (1 << 32) + 120), row_int("nowL", (1 << 63) - 1), row_int("Totalcoin", -(1 << 40)),
    row_int("launch", (1 << 31)), row_int("CompleteLevelCount", -(1 << 31) - 1),
    row_double("banben", float("inf")), row_double("Sound", float("nan")), row_double("Music", 1e300),
    rec("language", 1)]))
# Stored strings at and past the cap, and a write past it.
open(f"{out}/long_strings.bin", "wb").write(b"".join([
    long_string("anzhuandate", cap + 1, "2"), long_string("Contry", cap, "i"), row_int("finishnum", 37),
    long_string("anzhuandate", cap + (1 << 20), "1", as_row=False), rec("Contry", "in")]))
PY

# --- saved progress inside a level: the level line, then the saved string ---
printf 'ETSAR-ARE;EAT;SEA;TEA;RATE;SEAT\nEAT,TEA;0R0,,S00,,R00E,SEAT,\n' > "$out/saved_progress/hinted.txt"
printf 'NPAE-PEN;NAP;APE;NAPE;PANE\nAPE,NAP,PEN,NAPE,PANE;,,,,,\n' > "$out/saved_progress/all_found.txt"
printf 'REBÜ-ÜBER;RÜBE\nRÜBE;Ü000,,\n' > "$out/saved_progress/umlaut.txt"
printf 'ぎるす-ぎする;すぎる\n;0す0,す00,\n' > "$out/saved_progress/kana.txt"
printf 'DGO-DOG;GOD\nCAT,ACT;000,000,\n' > "$out/saved_progress/other_level.txt"

# The account's saved-progress documents: fresh, played, the largest values, and one edited by
# hand (its checksum no longer matches).
(cd "$out/account_save" && python3 - <<'PY'
import json
def fnv(s):
    h=14695981039346656037
    for c in s.encode():
        h^=c; h=(h*1099511628211)&0xFFFFFFFFFFFFFFFF
    return '%016x'%h
def doc(levels,coins,marker):
    can='v1;levels'+''.join(':%d'%l for l in levels)+';coins:%d;marker:%d'%(coins,marker)
    return json.dumps({"format":"wordgame-progress","version":1,"levels":levels,"coins":coins,"marker":marker,"saved":"2026-11-04 10:00:00","checksum":fnv(can)},separators=(',',':'))+"\n"
open('fresh.json','w').write(doc([1]*7,0,0))
open('played.json','w').write(doc([120,1,7,1,1,1,1],340,0))
open('payer.json','w').write(doc([1916,1476,1236,996,936,996,996],999999999,19))
open('edited.json','w').write(doc([120,1,7,1,1,1,1],340,0).replace('"coins":340','"coins":9340'))
PY
)

# The stand-in store's transaction records: a bought and a pending purchase, and bad entries.
printf '{"transactions":[{"id":"SI.0a1b2c3d4e5f6071-1","product":"coins.pack03","state":"purchased","acknowledged":true},{"id":"SI.9f8e7d6c5b4a3921-2","product":"coins.offer10","state":"pending","acknowledged":false,"pendingLeft":12.5}]}\n' > "$out/store_record/two.json"
printf '{"transactions":[{"id":"a,b","product":"coins.pack01","state":"purchased"},{"id":"T3","product":"coins.pack01","state":"eaten"},{"id":"T5","product":"coins.pack02","state":"refunded"}]}\n' > "$out/store_record/bad_entries.json"

# The daily calendar: a played year across a new year, and one with wrong records beside good ones.
printf '{"Years":[{"yearNum":2026,"Months":[{"MonthNum":11,"Days":[{"Day":3,"xing":3},{"Day":4,"xing":1}],"Getxing":[1]},{"MonthNum":12,"Days":[{"Day":31,"xing":2}],"Getxing":[]}]},{"yearNum":2027,"Months":[{"MonthNum":1,"Days":[{"Day":2,"xing":0}],"Getxing":[2,0]}]}],"NewestDate":"01/02/2027"}\n' > "$out/daily_calendar/played.json"
printf '{"Years":[{"yearNum":2024,"Months":[{"MonthNum":2,"Days":[{"Day":29,"xing":3},{"Day":30,"xing":1},{"Day":29,"xing":1},{"Day":"7","xing":1}],"Getxing":[4,1,1]},{"MonthNum":13,"Days":[]}]},{"yearNum":0,"Months":[]},{"yearNum":2023,"Months":"none"}],"NewestDate":"02/30/2024"}\n' > "$out/daily_calendar/wrong_records.json"
printf '{"Years":[{"yearNum":9999,"Months":[{"MonthNum":12,"Days":[{"Day":31,"xing":3}],"Getxing":[3]}]}],"NewestDate":"12/31/9999"}\n' > "$out/daily_calendar/far_future.json"

# The configuration server's answer bodies: the packaged document as served, with a byte-order
# mark, and with two.
cp "$res/Config/BeanConfig.json" "$out/config_body/served.json"
{ printf '\xEF\xBB\xBF'; cat "$res/Config/BeanConfig.json"; } > "$out/config_body/with_mark.json"
{ printf '\xEF\xBB\xBF\xEF\xBB\xBF'; cat "$res/Config/BeanConfig.json"; } > "$out/config_body/two_marks.json"

# The statistics log (first byte: the size bound, in steps of 64 bytes): events, a line cut short
# by a crash, and lines that are no objects.
{ printf '\x10'; printf '{"id":"a1","name":"Purchase","PurchasePrice_Coin":"1.99"}\n{"id":"a2","name":"Video","VideoType":"Watch"}\n'; } > "$out/stats_log/events.jsonl"
{ printf '\x02'; printf '{"id":"b1","name":"FullScreen"}\n[1,2]\n\n"text"\n{"id":"b2","name":"Vid'; } > "$out/stats_log/cut_short.jsonl"
{ printf '\x00'; printf '{"id":"c1","name":"ClaimButtonTap","which":"Claim"}\r\n{"id":"c2"}\r\n'; } > "$out/stats_log/crlf.jsonl"

# The offerwall stand-in's server: a played state, and balances past an int and below zero.
printf '{"balance":120,"spent":["spend-1","spend-2"]}' > "$out/offerwall_server/played.json"
printf '{"balance":4294967301,"spent":["x",7,null]}' > "$out/offerwall_server/past_int.json"
printf '{"balance":-25}' > "$out/offerwall_server/below_zero.json"
printf '{"balance":18446744073709551615,"spent":[]}' > "$out/offerwall_server/largest.json"

# The free gift's stored offer: open, paid, the welcome gift, and unreadable ones.
printf '01/05/2030|200|0|0' > "$out/gift_offer/open.txt"
printf '12/31/2029|200|0|1' > "$out/gift_offer/paid.txt"
printf '11/04/2026|5000|1|0' > "$out/gift_offer/welcome.txt"
printf '02/30/2026|200|0|0' > "$out/gift_offer/bad_day.txt"
printf '01/05/2030|99999999|0|0' > "$out/gift_offer/too_many.txt"

# Input scripts: the test scripts and one with every action.
cp "$root"/tests/scripts/*.txt "$out/input_script/"
printf '# every action\nat 0 tap Start2/Canvas/playBtn\nat +1.5 swipe WAS\nat 2 key Escape\nat 2 key Space\nat 3e0 type  hello world \r\nat 4 shot /tmp/a.png\nat 5 open Help\n\nat 2678400 quit\n' > "$out/input_script/every_action.txt"

# The configuration cache's validators: matching the target's cache text, a checksum that is a
# number, one naming other text, and answer headers with a stray byte (etag, newline, date).
python3 - "$out/config_validators" <<'PY'
import json, sys
def fnv(t):
    h = 1469598103934665603
    for c in t.encode():
        h ^= c; h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return '%016x' % h
cache = '{"Update":{},"Strategies":{}}'  # the cache text of fuzz/targets/config_validators.cpp
out = sys.argv[1]
open(f"{out}/matching.json", "w").write(json.dumps({"etag": "\"5f3a-1b2\"", "lastModified": "Wed, 04 Nov 2026 10:00:00 GMT", "checksum": fnv(cache)}, separators=(',', ':')))
open(f"{out}/number_checksum.json", "w").write('{"etag":"\\"x\\"","lastModified":"","checksum":5}')
open(f"{out}/other_text.json", "w").write('{"etag":"\\"x\\"","checksum":"0000000000000000"}')
open(f"{out}/headers.txt", "wb").write(b'"abc\xff"\nWed, 04 Nov 2026 10:00:00 GMT')
PY

echo "seed files: $(find "$out" -type f | wc -l) in $out"
