function Gcd(a, b: Integer): Integer; begin if b = 0 then Result := a else Result := Gcd(b, a mod b) end;
function Depth(n: Integer): Integer; begin if n = 1 then Result := 0 else if n mod 2 = 0 then Result := 1 + Depth(n div 2) else Result := 1 + Depth(3 * n + 1) end;
function Band(x, y: Integer): Integer; begin if (3 < x) and not (y = 0) then Result := 1 else if (x > 10) or (y > x) then Result := 2 end;
procedure Order(var a, b: Integer); var t: Integer; begin if a > b then begin t := a; a := b; b := t end end;
var g, h: Integer;
function Wide(a: Integer): Integer; begin Result := a * 4611686018427387904 + g - 7 shl a xor (100 - a) end;
begin
  Put(Gcd(84, 36)); Put(Depth(6)); Put(Band(5, 1) + Band(1, 5)); g := 3; Put(Wide(1)); Put(Wide(2));
  g := 9; h := 4; Order(g, h); Order(h, h); Put(g); Put(h); g := Null; Put(Wide(0));
  try Put(Gcd(5, 0) div Gcd(0, 0)) except Put(ExceptionMessage) end
end.
