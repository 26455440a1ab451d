var i, k: Integer; s, t, u, w: String; a: array of String; v: Variant;
begin
  SetLength(a, 3); s := 'Hello, Світе'; w := ''; v := 'xyz';
  for i := -1 to 14 do begin w := w + Copy(s, i, 2); a[(i + 3) mod 3] := w; k := Pos('l', s, i) + Pos(a[0], w) end;
  u := Copy(s, 2, 5); u := UpperCase(u); t := u; u := LowerCase(t); u := Copy(u, 2, 99); w := w + Copy(w, 3, 4);
  k := Pos('E', UpperCase(s)); if Pos('o', s) > k then w := w + Copy(v, 2, 1) + Copy(a[1], 1);
  u := s + '-' + Copy(u, 1, 2) + a[2]; t := t + u; u := t + u + s; u := a[0] + v;
  Put(u); Put(t); Put(w); Put(k); Put(Pos('', s)); u := Copy(v, 1, 2); u := UpperCase(s); Put(u)
end.
