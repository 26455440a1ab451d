/*
 * Makes pseudo-random words from a fixed seed, then searches, cuts and joins them into lines. The
 * seed makes every run build the same words, so counts, last word and unfinished line must agree
 * in all three languages.
 */
#include "Workload.h"

// Seed 1 becomes 1103527590; divided by 65536 that is 16838, and mod 26 it is 16, so the first
// letter is `q`. The product before the `mod` needs 64-bit integers. A word `abet` has its E at 3
// and turns into `ET-ab`; Python counts from 0, hence its `+ 1` and `- 1`. Every line ends in a
// space, so the search from position 40 always finds one. The closing `|` protects the line's last
// space, which trimming the interpreter's reply would otherwise remove.
const CWorkload TextWorkload{
    "script/text",
    R"(
function Run(count: Integer): String;
var words: array of String;
    i, j, k, seed, hits, lines, letters: Integer;
    alphabet, w, u, line: String;
begin
  alphabet := 'abcdefghijklmnopqrstuvwxyz';
  SetLength(words, count);
  seed := 1;
  for i := 0 to count - 1 do
  begin
    w := '';
    for j := 1 to 3 + i mod 6 do
    begin
      seed := (seed * 1103515245 + 12345) mod 2147483648;
      w := w + Copy(alphabet, 1 + seed div 65536 mod 26, 1)
    end;
    words[i] := w
  end;
  line := '';
  for i := 0 to count - 1 do
  begin
    u := UpperCase(words[i]);
    k := Pos('E', u);
    if k > 0 then
    begin
      hits := hits + 1;
      u := Copy(u, k, 3) + '-' + Copy(words[i], 1, k - 1)
    end;
    line := line + u + ' ';
    if Length(line) > 80 then
    begin
      lines := lines + 1;
      letters := letters + Pos(' ', line, 40);
      line := ''
    end
  end;
  Result := IntToStr(hits) + ' ' + IntToStr(lines) + ' ' + IntToStr(letters) + ' ' + words[count - 1] + ' ' + line + '|'
end;

begin end.
)",
    R"(
def run(count):
    alphabet = 'abcdefghijklmnopqrstuvwxyz'
    words = [''] * count
    seed = 1
    for i in range(count):
        w = ''
        for j in range(1, 3 + i % 6 + 1):
            seed = (seed * 1103515245 + 12345) % 2147483648
            w += alphabet[seed // 65536 % 26]
        words[i] = w
    hits = lines = letters = 0
    line = ''
    for i in range(count):
        u = words[i].upper()
        k = u.find('E') + 1
        if k > 0:
            hits += 1
            u = u[k - 1:k + 2] + '-' + words[i][:k - 1]
        line += u + ' '
        if len(line) > 80:
            lines += 1
            letters += line.find(' ', 39) + 1
            line = ''
    return f'{hits} {lines} {letters} {words[count - 1]} {line}|'
)",
    R"(
function run(count)
  local alphabet = 'abcdefghijklmnopqrstuvwxyz'
  local words = {}
  local seed = 1
  for i = 1, count do
    local w = ''
    for j = 1, 3 + (i - 1) % 6 do
      seed = (seed * 1103515245 + 12345) % 2147483648
      local k = 1 + seed // 65536 % 26
      w = w .. string.sub(alphabet, k, k)
    end
    words[i] = w
  end
  local hits, lines, letters, line = 0, 0, 0, ''
  for i = 1, count do
    local u = string.upper(words[i])
    local k = string.find(u, 'E', 1, true) or 0
    if k > 0 then
      hits = hits + 1
      u = string.sub(u, k, k + 2) .. '-' .. string.sub(words[i], 1, k - 1)
    end
    line = line .. u .. ' '
    if #line > 80 then
      lines = lines + 1
      letters = letters + string.find(line, ' ', 40, true)
      line = ''
    end
  end
  return string.format('%d %d %d %s %s|', hits, lines, letters, words[count], line)
end
)",           100'000, 0.80, 1.20,
};
