/*
 * Mixes a rolling hash, a floating-point sum and a growing text in one loop, so that arithmetic, a
 * call and string building are timed together.
 */
#include "Workload.h"

// The first hashes are 1, 33 and 1026; the last two divide by 3, so the line starts `33;1026;`. A
// line is emptied once it passes 200 characters, so it never exceeds 208. The mean is cut to a
// whole number, which keeps the digits where interpreters may round differently out of the answer.
const CWorkload LoopWorkload{
    "script",
    R"(
function Mix(a, b: Integer): Integer;
begin
  Result := (a * 31 + b) mod 1000003
end;

function Run(steps: Integer): String;
var i, hash, letters: Integer; mean: Extended; line: String;
begin
  for i := 1 to steps do
  begin
    hash := Mix(hash, i);
    mean := mean + hash / steps;
    if hash mod 3 = 0 then
      line := line + IntToStr(hash) + ';';
    if Length(line) > 200 then
    begin
      letters := letters + Length(line);
      line := ''
    end
  end;
  Result := IntToStr(hash) + ' ' + IntToStr(letters) + ' ' + IntToStr(Trunc(mean))
end;

begin end.
)",
    R"(
def mix(a, b):
    return (a * 31 + b) % 1000003

def run(steps):
    hash = letters = 0
    mean = 0.0
    line = ''
    for i in range(1, steps + 1):
        hash = mix(hash, i)
        mean = mean + hash / steps
        if hash % 3 == 0:
            line += str(hash) + ';'
        if len(line) > 200:
            letters = letters + len(line)
            line = ''
    return f'{hash} {letters} {int(mean)}'
)",
    R"(
local function mix(a, b)
  return (a * 31 + b) % 1000003
end

function run(steps)
  local hash, letters, mean, line = 0, 0, 0.0, ''
  for i = 1, steps do
    hash = mix(hash, i)
    mean = mean + hash / steps
    if hash % 3 == 0 then
      line = line .. hash .. ';'
    end
    if #line > 200 then
      letters = letters + #line
      line = ''
    end
  end
  return string.format('%d %d %d', hash, letters, math.floor(mean))
end
)",      1'000'000, 0.60, 0.80,
};
