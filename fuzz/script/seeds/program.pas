const N = 3; type TSide = (Left, Right);
var a: array[1..N, 0..1] of Integer; s: String = 'a''b'#$416; v: Variant; d: array of TDateTime;
function G(n: Integer): Boolean; forward;
function F(var x: Integer; y: Extended = 1.5e1): Variant;
  var i: Integer;
  procedure Inner; begin Inc(x, i) end;
begin
  for i := N downto 1 do case i of 1, 2..3: Inner else continue end;
  F := [x / y, <name>, Null]
end;
function G(n: Integer): Boolean; begin Result := (n in [0..2]) or G(n div 2) end;
begin { a } (* b *)
  try v := F(a[1][0]); s[1] := 'x'; SetLength(d, 2) except s := s + ExceptionMessage end;
  repeat Delete(s, 1, 1); try break finally v := not 1 shl 2 end until Length(s) = 0;
  while G($F) do exit
end.
