/*
 * Gives the three interpreters the same call-heavy work: small routines run in one loop, whose
 * sums are joined into one text. All arithmetic is on integers, so the answers can be compared
 * letter by letter. The script's `var` parameters become returned pairs in Python and Lua, so a
 * change to one routine has to be made in all three languages.
 */
#include "Workload.h"

// With i = 1, a is 2 and b is 8: Order leaves them, Gcd(8, 2) gives 2, Depth(2) gives 1 and Tally
// adds 20 mod 7 = 6, so one step answers `2 1 6 1`. Depth gets 1 to 30; from 27 it takes 111 steps
// to reach 1, which sets the deepest recursion. The last values are the steps, then the highest
// share of Python's and of Lua's time.
const CWorkload CallsWorkload{
    "script/calls",
    R"(
procedure Order(var a, b: Integer);
var t: Integer;
begin
  if a > b then
  begin
    t := a;
    a := b;
    b := t
  end
end;

function Gcd(a, b: Integer): Integer;
begin
  if b = 0 then
    Result := a
  else
    Result := Gcd(b, a mod b)
end;

function Depth(n: Integer): Integer;
begin
  if n = 1 then
    Result := 0
  else if n mod 2 = 0 then
    Result := 1 + Depth(n div 2)
  else
    Result := 1 + Depth(3 * n + 1)
end;

procedure Tally(var total, count: Integer; value: Integer);
var doubled: Integer;
begin
  doubled := value * 2;
  total := total + doubled mod 7;
  count := count + 1
end;

function Run(steps: Integer): String;
var i, a, b, g, depths, total, count: Integer;
begin
  for i := 1 to steps do
  begin
    a := i mod 97 + 1;
    b := i * 7 mod 89 + 1;
    Order(a, b);
    g := g + Gcd(b, a);
    depths := depths + Depth(i mod 30 + 1);
    Tally(total, count, a + b)
  end;
  Result := IntToStr(g) + ' ' + IntToStr(depths) + ' ' + IntToStr(total) + ' ' + IntToStr(count)
end;

begin end.
)",
    R"(
def order(a, b):
    if a > b:
        t = a
        a = b
        b = t
    return a, b

def gcd(a, b):
    if b == 0:
        return a
    return gcd(b, a % b)

def depth(n):
    if n == 1:
        return 0
    if n % 2 == 0:
        return 1 + depth(n // 2)
    return 1 + depth(3 * n + 1)

def tally(total, count, value):
    doubled = value * 2
    total = total + doubled % 7
    count = count + 1
    return total, count

def run(steps):
    g = depths = total = count = 0
    for i in range(1, steps + 1):
        a = i % 97 + 1
        b = i * 7 % 89 + 1
        a, b = order(a, b)
        g += gcd(b, a)
        depths += depth(i % 30 + 1)
        total, count = tally(total, count, a + b)
    return f'{g} {depths} {total} {count}'
)",
    R"(
local function order(a, b)
  if a > b then
    local t = a
    a = b
    b = t
  end
  return a, b
end

local function gcd(a, b)
  if b == 0 then
    return a
  end
  return gcd(b, a % b)
end

local function depth(n)
  if n == 1 then
    return 0
  elseif n % 2 == 0 then
    return 1 + depth(n // 2)
  end
  return 1 + depth(3 * n + 1)
end

local function tally(total, count, value)
  local doubled = value * 2
  total = total + doubled % 7
  count = count + 1
  return total, count
end

function run(steps)
  local g, depths, total, count = 0, 0, 0, 0
  for i = 1, steps do
    local a = i % 97 + 1
    local b = i * 7 % 89 + 1
    a, b = order(a, b)
    g = g + gcd(b, a)
    depths = depths + depth(i % 30 + 1)
    total, count = tally(total, count, a + b)
  end
  return string.format('%d %d %d %d', g, depths, total, count)
end
)",
    60'000,
    0.60,
    1.20,
};
