function Gcd(a, b: Integer): Integer; begin if b = 0 then Result := a else Result := Gcd(b, a mod b) end;
function Sign(x: Extended): Integer; begin if x > 0 then Result := 1 else if x < 0 then Result := -1 else Result := 0 end;
function Mix(a, b: Integer): Integer; begin Result := (a * 31 + b) mod 1000003 end;
procedure Order(var a, b: Integer); var t: Integer; begin if a > b then begin t := a; a := b; b := t end end;
var i, j, h: Integer; e, n: Extended; s, t: String; w: array of String; v: Variant;
begin
  SetLength(w, 4); s := 'abc'; e := 2.5; n := 1e308 * 10; n := n - n;
  for i := 0 to 3 do begin h := Mix(h, i); w[i] := Copy(s, i, 2) + IntToStr(h); s := s + w[i] + ';' + IntToStr(i * 7) end;
  i := 30; j := 12; Order(i, j); Put(Gcd(i, j)); Put(Sign(e - 3)); Put(Sign(n)); Put(n = n); Put(-1 shr 1);
  Put(UpperCase(w[1])); Put(Pos('b', s, 2)); Put(Length(w[2]) + Length(s)); t := s; s := s + t + v; Put(s);
  v := s; v := v + 5 + IntToStr(h); Put(v)
end.
