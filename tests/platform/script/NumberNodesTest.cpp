#include "platform/script/Script.h"
#include "platform/script/run/Nodes.h"
#include "support/main/Testing.h"

namespace {

QString Shown(const Variant& value)
{
    if (value.IsNullOrEmpty())
        return value.IsNull() ? "<null>" : "<unassigned>";
    return value.ToString() + ':' + QString::number(value.Type());
}

/// What the program gives to `Put`, each value with its type code, and then the error that stopped it, if any;
/// with `watchingLines`, also the places of the statements run, as a handler of each statement sees them.
QString RunScript(const QString& text, bool withNumberNodes, bool watchingLines = false)
{
    const bool before = std::exchange(script::BuildsFastNodes, withNumberNodes);
    QStringList output;
    TfsScript script;
    script.AddRTTI();
    script.AddMethod("procedure Put(Value: Variant)", [&](const QString&, TfsMethodHelper& caller) {
        output << Shown(caller[0]);
        return Variant();
    });
    script.AddMethod("function Wide(Value: Integer): Variant",
                     [](const QString&, TfsMethodHelper& caller) { return Variant(caller[0].ToInt64()); });
    if (watchingLines)
        script.OnRunLine = [&](TfsPosition position) {
            output << QString("@%1:%2").arg(position.Line).arg(position.Column);
        };
    script.Lines = text;
    if (!script.Compile())
        output << "refused: " + script.ErrorMsg;
    else if (const QString error = MessageRaisedBy([&] { script.Execute(); }); error != "<nothing raised>")
        output << "stopped: " + error;
    script::BuildsFastNodes = before;
    return output.join(' ');
}

/// Each program gives the same with the fast nodes as with the plain ones, with and without a handler of each
/// statement.
void ExpectTheSameBothWays(std::span<const char* const> programs)
{
    for (const char* program : programs) {
        const QString plain = RunScript(program, false);
        EXPECT_EQ(RunScript(program, true), plain) << program;
        EXPECT_EQ(RunScript(program, true, true), RunScript(program, false, true)) << program;
        EXPECT_FALSE(plain.contains("refused")) << plain.toStdString();
    }
}

} // namespace

TEST(ScriptNumberNodes, ComputeWhatThePlainNodesCompute)
{
    const char* const programs[] = {
        // integers at the edges of 32 and 64 bits, and past them
        "var i, j: Integer; begin i := 2147483647; j := i + 1; Put(j); Put(j - 1); Put(-i - 2); Put(i * i);"
        " i := 9223372036854775807; Put(i + 1); Put(i * 2); Put(-i - 1); Put(-(-i - 1)); Put(i - i) end.",
        "var i: Int64; n: Integer; begin i := 3000000000; n := 7; Put(i div n); Put(i mod n); Put(-i div n);"
        " Put(-i mod -n); Put(i div -1); Put(i mod -1); Put((-i - 6223372036854775808) div -1) end.",
        "var a, b: Integer; begin a := -7; b := 2; Put(a div b); Put(a mod b); Put(a div -b); Put(a shl 60);"
        " Put(a shr 1); Put(a shl 64); Put(a shl -1); Put(a xor b); Put(b xor a xor b) end.",
        // doubles, their formatting and mixing with integers
        "var e, f: Extended; i: Integer; begin i := 10; e := i / 4; f := e * 3 + i; Put(e); Put(f); Put(i / 3);"
        " Put(1e300 * 1e300); Put(-(e - e)); Put(0.1 + 0.2); Put(i + 0.5 - 0.5); Put(-e); Put(i / -0.5) end.",
        "var e: Extended; i: Integer; begin e := 2.5; i := e; Put(i); e := 3.5; i := e * 1; Put(i);"
        " i := 7; e := i; Put(e); Put(e = i); Put(e < i + 0.5); Put(i * 1.0 = 7) end.",
        // comparisons between widths and kinds, exact beyond the digits of a double
        "var i, j: Integer; e: Extended; begin i := 9007199254740993; e := 9007199254740992; j := i - 1;"
        " Put(i > e); Put(i = e); Put(j = e); Put(i >= j + 1); Put(i <> j); Put(e <= j) end.",
        // division by zero, raised where the plain nodes raise it
        "var i, z: Integer; e: Extended; begin i := 5; try Put(i div z) except Put(ExceptionMessage) end;"
        " try Put(i mod z) except Put(ExceptionMessage) end; try e := i / z except Put(ExceptionMessage) end;"
        " try e := i / (z * 1.0) except Put(ExceptionMessage) end; Put(e) end.",
        // values that are no plain numbers: Null, Unassigned, texts, dates, booleans, wide integers from a handler
        "var i: Integer; v: Variant; e: Extended; begin i := Null; Put(i); try Put(i + 1) except"
        " Put(ExceptionMessage) end; v := '12'; i := v; Put(i * 2); e := Unassigned; Put(e); Put(e + 1) end.",
        "var v: Variant; i: Integer; e: Extended; d: TDateTime; begin v := Wide(5); Put(v); i := v; Put(i);"
        " Put(v + i); e := v; Put(e); d := 2; Put(d + i); Put(d - 1); Put(d * i); Put(-d) end.",
        "procedure P(var x: Integer); begin Put(x); x := x + 1; Put(x); Put(x * 2) end;"
        " var v: Variant; begin v := Wide(5); P(v); Put(v); v := 'a'; try P(v) except Put(ExceptionMessage) end;"
        " v := Null; P(v); Put(v) end.",
        // results, var parameters, globals, constants and nested routines
        "const K = 31; M: Integer = 1000003; var g: Integer = 5; e: Extended;"
        " function Mix(a, b: Integer): Integer; begin Result := (a * K + b) mod M end;"
        " procedure Step(var h: Integer; var m: Extended); begin h := Mix(h, g); m := m + h / 7 end;"
        " var i: Integer; begin for i := 1 to 50 do Step(g, e); Put(g); Put(e); Put(Mix(g, -g)) end.",
        "function F(n: Integer): Integer; var k: Integer; function G(x: Integer): Integer;"
        " begin Result := x * n + k end; begin k := 3; Result := G(n) - -n end; begin Put(F(7)); Put(F(-100000)) end.",
        "function Half(x: Extended): Extended; begin Half := x / 2 end; function Twice(x: Integer): Integer;"
        " begin Result := x + x end; begin Put(Half(3)); Put(Twice(2000000000)); Put(Twice(Trunc(Half(7)))) end.",
        // functions that only compute a number: arguments and results of other kinds, wide results, defaults,
        // outer variables and globals
        "var g: Extended = 0.5; function Sq(a: Integer): Integer; begin Result := a * a end;"
        " function Half(a: Integer): Integer; begin Result := a / 2 end; function Real(a: Integer): Extended;"
        " begin Result := a + 1 end; function Any(a: Variant; b: Extended): Variant; begin Result := a * b + g end;"
        " function Acc(a: Integer): Integer; begin Result := Result + a end; function Def(a: Integer = 4): Integer;"
        " begin Result := a - 1 end; var i: Integer; e: Extended; v: Variant; begin i := 65536; Put(Sq(i));"
        " try Put(Sq(Sq(i))) except Put(ExceptionMessage) end; Put(Half(7)); Put(Half(i * 3)); Put(Real(i)); "
        "Put(Sq(2.5)); e := 1e10;"
        " try Put(Sq(e)) except Put(ExceptionMessage) end; Put(Any(i, 2)); Put(Any(e, i)); Put(Acc(3) + Acc(4));"
        " Put(Def + Def(9)); v := Wide(7); i := v; Put(Sq(i)); i := Null; try Put(Sq(i)) except"
        " Put(ExceptionMessage) end; e := -2147483648; Put(Real(e) - Sq(3) * Half(-5)) end.",
        // such functions with many parameters, and with a local variable
        "function Five(a, b, c, d, e: Integer): Integer; begin Result := a - b * c + d * e end;"
        " function Six(a, b, c, d, e: Integer; f: Extended): Extended; begin Result := a - b * c + d * e / f end;"
        " function Local(a: Integer): Integer; var k: Integer; begin Result := a + k end;"
        " function Ref(var a: Integer; b: Integer): Integer; begin Result := a * b end; var i: Integer;"
        " begin Put(Five(1, 2, 3, 4, 5)); Put(Six(1, 2, 3, 4, 5, 0.5)); Put(Local(3) + Five(-1, -1, -1, -1, -1));"
        " i := 6; Put(Ref(i, 7)); Put(Ref(i, i)); Put(i) end.",
        // calls of such functions inside each other and beside calls that change a variable
        "var n: Integer; function Sq(a: Integer): Integer; begin Result := a * a end;"
        " function Bump: Integer; begin n := n + 1; Result := n end; begin n := 2; Put(Sq(Sq(n) + 1));"
        " Put(n + Sq(Bump)); Put(Sq(Bump) - n); Put(Sq(n) * Bump + Sq(n)) end.",
        // quotients at the edges of 32 bits
        "var a, b: Integer; begin a := -2147483648; b := 7; Put(a div b); Put(a mod b); Put(a div -b);"
        " Put(a mod -b); Put(a div -1); Put(a mod -1); a := 2147483647; Put(a div -2); Put(-a mod 2147483647);"
        " b := -2147483648; Put(a div b); Put(a mod b); Put(b div b); Put((a + 1) mod b) end.",
        // a text built in a loop beside the numbers, as in an ordinary script
        "function Run(steps: Integer): String; var i, h, n: Integer; mean: Extended; line: String;"
        " begin for i := 1 to steps do begin h := (h * 31 + i) mod 1000003; mean := mean + h / steps;"
        " if h mod 3 = 0 then line := line + IntToStr(h) + ';'; if Length(line) > 50 then begin"
        " n := n + Length(line); line := '' end end; Result := IntToStr(h) + ' ' + IntToStr(n) + ' ' + FloatToStr(mean)"
        " end; begin Put(Run(2000)) end.",
        // lengths read from the variable: texts, numbers, arrays, Null and Unassigned, globals, constants and
        // parameters
        "const C = 'abc'; var g: String = 'xy'; procedure P(var t: String; u: String); begin Put(Length(t) + 1);"
        " Put(Length(u) * 2) end; var s: String; v, w: Variant; a: array of Integer; begin Put(Length(s));"
        " s := 'Привіт'; Put(Length(s) > 5); Put(Length(g) + Length(C)); v := 12345; Put(Length(v) - 1);"
        " v := 2.5; Put(Length(v)); SetLength(a, 4); Put(Length(a) * 1.5); Put(Length(w)); w := Null;"
        " try Put(Length(w) + 1) except Put(ExceptionMessage) end; P(s, g); Put(Length(s + g)) end.",
        // the texts of numbers appended to a text: wide integers, doubles, Null, failing arithmetic, and targets
        // that hold no text
        "var i, z: Integer; e: Extended; s: String; v: Variant; begin i := -2147483648; s := 'a';"
        " s := s + IntToStr(i) + ';' + IntToStr(i * 2) + IntToStr(-9223372036854775807 - 1); Put(s);"
        " e := 2.5; s := s + IntToStr(e) + IntToStr(e * 3); Put(s); i := Null;"
        " try s := s + IntToStr(i) except Put(ExceptionMessage) end; Put(s);"
        " try s := s + IntToStr(z) + IntToStr(7 div z) except Put(ExceptionMessage) end; Put(s);"
        " v := 5; v := v + IntToStr(z) + IntToStr(7); Put(v); v := Null; v := v + IntToStr(3); Put(v);"
        " v := 'x'; v := v + IntToStr(z + 1) + v; Put(v) end.",
        // a text that grows by addends which change it, which are no texts, or which are the text itself
        "var s: String; i: Integer; function F: String; begin s := s + '!'; Result := '<' + s + '>' end;"
        " begin s := 'a'; s := s + F + s + IntToStr(i); Put(s); s := s + s + IntToStr(Length(s)); Put(s);"
        " i := 5; s := '7'; s := s + i; Put(s); s := '7'; try s := s + 'x' + i except Put(ExceptionMessage) end;"
        " Put(s); s := s + F + IntToStr(i) + F; Put(s) end.",
        // addends added in turn: a failing addition, an addend that changes the text, Null, Unassigned, numbers
        // among texts, the text itself, and a text at the length limit
        "var s: String; n: Integer; v, w: Variant; function Bump: String; begin n := n + 1; s := s + '!';"
        " Result := 'b' end; begin s := 'x'; try s := s + 5 + Bump except Put(ExceptionMessage) end; Put(n);"
        " v := 'y'; try s := s + 5 + IntToStr(v) except Put(ExceptionMessage) end; Put(s); s := s + Bump + s + w;"
        " Put(s); s := s + IntToStr(n) + Null + Bump; Put(s); Put(n); w := w + 'a' + IntToStr(3) + w; Put(w);"
        " s := '12'; s := s + 5 + Length(Bump); Put(s); s := '12'; try s := s + 5 + Bump + 'z' except"
        " Put(ExceptionMessage) end; Put(s); v := 2; v := v + 'c' + Bump; Put(v) end.",
        "var s, t: String; begin SetLength(s, 33554430); t := s; try s := s + 'a' + IntToStr(12) + 'b' except"
        " Put(ExceptionMessage) end; Put(Length(s)); try s := s + t + 'b' except Put(ExceptionMessage) end;"
        " s := s + 'a' + ''; s := s + 'b'; Put(Length(s)); Put(Length(t)) end.",
        // shifts of negative numbers, and NaN beside numbers
        "var i, k: Integer; n, e: Extended; begin i := -1; k := 3; Put(i shr 1); Put(i shr k); Put(-i shr k);"
        " Put((i shl 63) shr 63); n := 1e308 * 10; n := n - n; e := 1; Put(n = e); Put(n = n); Put(n <= 0);"
        " Put(n <> n); Put(n > e); Put(n >= i); Put(n < k); Put(e <> n); Put(-n = n); Put(n * 0 < 1) end.",
        // operands that change a variable stay in their order
        "var n: Integer; function G: Integer; begin n := n + 10; Result := 1 end;"
        " begin n := 1; Put(n + G); Put(n * 2 - G); Put(G + n); Put(n > G * 25) end.",
    };
    ExpectTheSameBothWays(programs);
}

TEST(ScriptFastNodes, LendArgumentsWhereThePlainNodesCopyThem)
{
    const char* const programs[] = {
        // the standard text functions given variables, items of arrays, constants, defaults and converted values
        "const C = 'Привіт, світе'; var s, t: String; a: array of String; v: Variant; i: Integer;"
        " begin s := 'abcabc'; SetLength(a, 3); a[0] := s; a[1] := UpperCase(s); v := 12.5;"
        " Put(Copy(s, 2, 3)); Put(Copy(a[1], 4)); Put(Pos('c', a[0], 4)); Put(Pos(a[0], s)); Put(Copy(C, 9, 99));"
        " Put(UpperCase(C)); Put(LowerCase(a[1])); Put(Copy(v, 2, 2)); Put(Pos(',', v)); Put(Copy(Null, 1, 1));"
        " Put(Trim('  ' + a[2] + ' x ')); Put(CompareText(a[0], a[1])); Put(Copy(s, -5, 2)); Put(Copy(s, 7, 1));"
        " for i := 0 to 2 do Put(Length(a[i]) + Pos('b', a[i])) end.",
        // arguments that later arguments change, and handlers that change their `var` arguments
        "var s: String; a: array of String; n: Integer; function Bump: Integer; begin n := n + 1; s := s + '!';"
        " SetLength(a, n + 1); a[n] := s; Result := n end; begin s := 'abc'; SetLength(a, 1); a[0] := 'xyz';"
        " Put(Copy(s, Bump, 2)); Put(Copy(a[0], 1, Bump)); Put(Pos(s, s + s, Bump)); Put(Copy(a[Bump], 1, 9));"
        " Insert(s, s, 2); Put(s); Delete(s, 1, Length(s) - 2); Put(s); Insert(a[0], a[1], 1); Put(a[1]);"
        " Delete(a[1], Pos('b', a[1]), 1); Put(a[1]) end.",
        // items that are not there, texts indexed as items, and items of items
        "var a, b: Variant; s: String; begin a := VarArrayOf(['ab', VarArrayOf(['cd', 'ef'])]); s := 'text';"
        " Put(Copy(a[1][1], 2, 1)); Put(Pos('d', a[1][0])); Put(UpperCase(s[2])); b := s; Put(Copy(b[3], 1, 1));"
        " try Put(Copy(a[2], 1, 1)) except Put(ExceptionMessage) end; try Put(UpperCase(a[0][5])) except"
        " Put(ExceptionMessage) end; try Put(Copy(s[9], 1, 1)) except Put(ExceptionMessage) end;"
        " Put(Length(a[1][1]) + Length(a[0])); a[1][0] := a[0] + a[1][1]; Put(a[1][0]) end.",
        // results moved out of functions, and texts joined beside Unassigned and numbers
        "var v: Variant; function Name(n: Integer): String; begin Result := 'n' + IntToStr(n) end;"
        " function Twice(s: String): String; begin Result := s + s end; begin Put(Twice(Name(3)) + Name(4));"
        " Put(v + Twice('a')); Put(Twice('b') + v); Put('7' + 5); Put(Twice(Twice(Name(-1)))) end.",
        // calls whose arguments have numbers, beside `var` parameters, recursion and wider values
        "var g: Integer; procedure Order(var a, b: Integer); var t: Integer; begin if a > b then begin t := a;"
        " a := b; b := t end end; function Gcd(a, b: Integer): Integer; begin if b = 0 then Result := a else"
        " Result := Gcd(b, a mod b) end; function Half(x: Extended): Extended; begin if x > 1 then"
        " Result := Half(x / 2) else Result := x end; var a, b: Integer; v: Variant; begin a := 30; b := 12;"
        " Order(a, b); Put(a); Put(b); Put(Gcd(a * 7, b + 2)); Put(Half(a * 1000)); Put(Gcd(9223372036854775807, 7));"
        " v := '24'; Put(Gcd(v, 18)); Put(Gcd(2.5 * 2, 15)); g := Gcd(a div 0 + 1, 2) end.",
    };
    ExpectTheSameBothWays(programs);
}

TEST(ScriptFastNodes, ComputeTextFunctionsInPlaceAsTheirCallsDo)
{
    const char* const programs[] = {
        // parts of texts added to a growing text: positions and counts past either end, defaults, parts of the
        // growing text itself and of a text that shares its room, parts of parts, and values that are no texts
        "const C = 'Привіт'; var s, t, w: String; a: array of String; v: Variant; e: Extended; i: Integer;"
        " begin s := 'abcdef'; SetLength(a, 2); a[0] := s; w := 'x';"
        " for i := -2 to 8 do begin w := w + Copy(s, i, 2) + Copy(a[0], 3, i) + Copy(C, i, 1); Put(w) end;"
        " w := w + Copy(s, 4) + Copy(C, 0, 99) + Copy(s, 7, 1) + Copy(s, 2, -1) + Copy(s, 9223372036854775807, 2);"
        " Put(w); w := w + Copy(w, 2, 3) + Copy(w, 1, 99); Put(w); t := w; w := w + Copy(t, 1, 5); Put(w); Put(t);"
        " w := 'y'; w := w + Copy(Copy(s, 2, 4), 2, 2) + Copy(a[1], 1, 1); Put(w); v := 12345; e := 2.5;"
        " w := w + Copy(v, 2, 2) + Copy(s, e, 2) + Copy(s, 2, e); Put(w); v := Null; w := w + Copy(v, 1, 1); Put(w);"
        " try w := w + Copy(s, v, 1) except Put(ExceptionMessage) end; Put(w) end.",
        // a local given a part of a text or a text in another case, in the room of its old text where it has one of
        // its own: a part of itself, of a text that shares it, letters beyond Latin, and locals of other kinds
        "var s, t, u: String; v: Variant; n: Integer; a: array of String; begin s := 'Hello, World! az@[`{AZ';"
        " u := 'old text that is long'; u := Copy(s, 1, 5); Put(u); u := UpperCase(s); Put(u); u := LowerCase(u);"
        " Put(u); u := Copy(u, 3, 4); Put(u); u := UpperCase(u); Put(u); t := u; u := LowerCase(t); Put(u); Put(t);"
        " t := u; u := Copy(u, 2, 99); Put(u); Put(t); u := UpperCase('Ґанок і ß'); Put(u); u := LowerCase(u);"
        " Put(u); u := Copy(s, 50, 2); Put(u); u := UpperCase(u); Put(u); v := 5; v := Copy(s, 2, 2); Put(v);"
        " v := UpperCase(v); Put(v); SetLength(a, 1); a[0] := 'abc'; u := UpperCase(a[0]); Put(u); Put(a[0]);"
        " v := Null; u := UpperCase(v); Put(u); u := Copy(v, 1, 2); Put(u); n := 12; u := LowerCase(n); Put(u);"
        " u := 'x'; u := Copy(UpperCase(s), 1, 3); Put(u); try u := Copy(s, Null, 1) except Put(ExceptionMessage)"
        " end; Put(u) end.",
        // a local given a sum of texts in places and parts of texts: of itself, of a text that shares it, beside
        // numbers, Unassigned and Null, in a local of another kind, and past the longest text
        "var s, t, u: String; v, w: Variant; n: Integer; e: Extended; a: array of String; begin s := 'abc';"
        " SetLength(a, 2); a[0] := 'x'; u := 'room enough for the texts below'; u := s + '-' + a[0]; Put(u);"
        " u := Copy(u, 2, 2) + u + s; Put(u); t := u; u := t + '|' + Copy(t, 1, 1); Put(u); Put(t); n := 7;"
        " try u := s + n except Put(ExceptionMessage) end; Put(u); u := s + a[1] + s; Put(u); u := s + w; Put(u); w := "
        "Null; u := 'z';"
        " try u := s + w + s except Put(ExceptionMessage) end; Put(u); e := 1.5; try u := s + e except "
        "Put(ExceptionMessage) end; v := 2;"
        " v := s + s; Put(v); v := n + n; Put(v); w := 'q'; v := w + w + s; Put(v); n := 3; u := n + n; Put(u);"
        " SetLength(t, 33554430); try u := t + s + s except Put(ExceptionMessage) end; Put(Length(u));"
        " u := Copy(t, 1, 3) + s; Put(u) end.",
        // positions of texts in texts: the empty text, starts past either end, items of arrays, parts of texts,
        // values that are no texts, and positions used as numbers and in tests
        "var s: String; a: array of String; v: Variant; k, i: Integer; e: Extended; begin s := 'abcabcab';"
        " SetLength(a, 2); a[0] := 'ca'; for i := -1 to 10 do Put(Pos('ab', s, i) * 10 + Pos(a[0], s, i));"
        " Put(Pos('', s)); Put(Pos(s, '')); Put(Pos(a[1], s)); k := Pos('c', s) + 1; Put(k); Put(Pos('b', s) > 1);"
        " if Pos('x', s) = 0 then Put('none'); k := Pos('b', Copy(s, 3, 9)); Put(k); v := 123123; Put(Pos('3', v));"
        " Put(Pos('3', v, 4)); e := 2.5; Put(Pos('b', s, e)); v := Null; Put(Pos('a', v)); k := Pos(s, s, "
        "9223372036854775807);"
        " Put(k); try Put(Pos('a', s, v)) except Put(ExceptionMessage) end end.",
    };
    ExpectTheSameBothWays(programs);
}

TEST(ScriptFastNodes, ComputeFunctionsOfCasesAsThePlainNodesRunThem)
{
    const char* const programs[] = {
        // recursion, cases in cases, results of another type than the arguments, and mutual recursion through
        // a forward declaration
        "function Gcd(a, b: Integer): Integer; begin if b = 0 then Result := a else Result := Gcd(b, a mod b) end;"
        " function Depth(n: Integer): Integer; begin if n = 1 then Result := 0 else if n mod 2 = 0 then"
        " Result := 1 + Depth(n div 2) else Result := 1 + Depth(3 * n + 1) end; function Fact(n: Integer): Extended;"
        " begin if n < 2 then Fact := 1 else Fact := n * Fact(n - 1) end; function Odd(n: Integer): Integer; forward;"
        " function Even(n: Integer): Integer; begin if n = 0 then Result := 1 else Result := Odd(n - 1) end;"
        " function Odd(n: Integer): Integer; begin if n = 0 then Result := 0 else Result := Even(n - 1) end;"
        " var i, s: Integer; begin for i := 1 to 30 do s := s + Depth(i) * Gcd(i, 12); Put(s); Put(Fact(25));"
        " Put(Fact(3) + Gcd(-12, 18)); Put(Even(101) + Odd(7)); Put(Gcd(9223372036854775807, 2)) end.",
        // tests and values that are no plain numbers: Null, texts, NaN, wide integers, and division by zero in a
        // branch
        "var g: Variant; n: Extended; function Sign(x: Extended): Integer; begin if x > 0 then Result := 1 else"
        " if x < 0 then Result := -1 else Result := 0 end; function Inv(x: Integer): Extended; begin if x = 0 then"
        " Result := 1 div x else Result := 1 / x end; function Pick(x: Integer): Integer; begin if g = x then"
        " Result := x * 2 else Result := g end; begin Put(Sign(-2.5)); Put(Sign(0)); n := 1e308 * 10; n := n - n;"
        " Put(Sign(n)); Put(Inv(4)); try Put(Inv(0)) except Put(ExceptionMessage) end; g := Null; Put(Pick(3));"
        " g := '3'; Put(Pick(3)); g := 4; Put(Pick(3)); g := 9223372036854775807; Put(Pick(1) - 1);"
        " Put(Inv(0)) end.",
        // cases that read globals and the variables of an enclosing routine, and cases without `else`
        "var k: Integer = 3; function Outer(n: Integer): Integer; var m: Integer; function Inner(x: Integer):"
        " Integer; begin if x > m then Result := x - m + k else Result := Inner(x + k) end; begin m := n * 2;"
        " Result := Inner(n) end; function Maybe(x: Integer): Integer; begin if x > 0 then Result := x end;"
        " begin Put(Outer(5)); Put(Outer(-7)); Put(Maybe(2) + Maybe(-2)) end.",
        // cases in blocks, a chain without its last `else` and an inner `if` without one, a result of another type
        "function Tariff(x: Extended): Extended; begin if x < 10 then begin Result := x * 2 end else if x < 100 then"
        " begin if x < 50 then Result := x + 10 end else if x < 1000 then begin begin Result := x / 4 end end end;"
        " function Steps(n: Integer): Integer; begin if n > 1 then begin if n mod 2 = 0 then Result := 1 +"
        " Steps(n div 2) else Result := 1 + Steps(3 * n + 1) end end; var x: Integer; begin for x := 0 to 12 do"
        " Put(Tariff(x * x * 9) + Steps(x)); Put(Tariff(2000)); Put(Tariff(1e308 * 10)) end.",
        // tests joined by `and`, `or` and `not`, over NaN and over an integer variable that holds Null
        "var k: Integer; function Band(x: Extended): Integer; begin if (x >= 0) and (x < 10) then Result := 1 else if"
        " not (x < 100) or (x = 50) then Result := 2 else if not ((x > k) and not (x > 70)) then Result := 3 else"
        " Result := 4 end; var n: Extended; i: Integer; begin for i := -1 to 12 do Put(Band(i * 9.5));"
        " n := 1e308 * 10; Put(Band(n)); n := n - n; Put(Band(n)); k := Null; Put(Band(60)); Put(Band(75));"
        " Put((k > 0) or (n <> n)); Put(not (k > 0)); Put((1 < 2) and (k = 0)) end.",
    };
    ExpectTheSameBothWays(programs);
    // Recursion that runs away stops at the same place, though at another depth.
    const char* const runaway = "function Up(n: Integer): Integer; begin if n = 0 then Result := 0 else\n"
                                " Result := Up(n + 1) + 1 end; begin Put(Up(1)) end.";
    EXPECT_EQ(RunScript(runaway, true), "stopped: Too many nested calls (line 2, column 2)");
    EXPECT_EQ(RunScript(runaway, false), RunScript(runaway, true));
    // Caught, it leaves the numbers to be computed as before.
    const char* const caught = "function Up(n: Integer): Integer; begin if n = 0 then Result := 0 else\n"
                               " Result := Up(n + 1) + 1 end; function Down(n: Integer): Integer; begin if n <= 0"
                               " then Result := 0 else Result := Down(n - 1) + 2 end; var i: Integer; begin"
                               " for i := 1 to 2 do try Put(Down(50)); Put(Up(1)) except Put(ExceptionMessage);"
                               " Put(Down(100)) end end.";
    EXPECT_EQ(RunScript(caught, true), "100:3 Too many nested calls:258 200:3 100:3 Too many nested calls:258 200:3");
    EXPECT_EQ(RunScript(caught, false), RunScript(caught, true));
}

TEST(ScriptFastNodes, ComputeIntegerFunctionsByTheirCodeAsTheNodesDo)
{
    const char* const programs[] = {
        // recursion, mutual recursion through a forward declaration, constants on either side of each operator
        "function Gcd(a, b: Integer): Integer; begin if b = 0 then Result := a else Result := Gcd(b, a mod b) end;"
        " function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2)"
        " end; function Odd(n: Integer): Integer; forward; function Even(n: Integer): Integer; begin if 0 = n then"
        " Result := 1 else Result := Odd(n - 1) end; function Odd(n: Integer): Integer; begin if 0 >= n then"
        " Result := 0 else Result := Even(n - 1) end; function Mixed(a, b, c, d, e: Integer): Integer; begin"
        " Result := 100 - a + 7 mod b - 1 shl c + (d shr 2) xor e - -a * 3 + 5 div b + 2 * d end;"
        " var i: Integer; begin Put(Gcd(12, 18)); Put(Gcd(-48, 18)); Put(Fib(20)); Put(Even(31) + Odd(31));"
        " for i := -3 to 3 do if i <> 0 then Put(Mixed(i, i, i + 3, -i * 1000, i)); Put(Mixed(0, 3, 64, 5, 6));"
        " Put(Mixed(1, 1, -1, -9223372036854775807, 1)) end.",
        // comparisons with a constant on the left, and tests joined by `and`, `or` and `not`
        "function Band(x, y: Integer): Integer; begin if (3 < x) and not (y = 0) then Result := 1 else if"
        " (10 >= x) or (y > x) then Result := 2 else if not (5 <= y) then Result := 3 else if 7 <> x then"
        " Result := 4 else if 7 > y then Result := 5 end; var i, j: Integer; begin for i := 0 to 12 do for j := 0"
        " to 8 do Put(Band(i, j)) end.",
        // results past 64 bits, quotients at the edges, and division by zero, deep in recursion or not
        "function Fact(n: Integer): Integer; begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1) end;"
        " function Sum(n: Integer): Integer; begin if n = 0 then Result := 9223372036854775000 else"
        " Result := Sum(n - 1) + 1 end; function Q(a, b: Integer): Integer; begin Result := a div b + a mod b end;"
        " function Neg(a: Integer): Integer; begin Result := -a end; function Deep(n, d: Integer): Integer; begin"
        " if n = 0 then Result := 1 div d else Result := Deep(n - 1, d) + 1 end; procedure Attempt(n: Integer);"
        " begin try case n of 0: Put(Fact(21)); 1: Put(Sum(1000)); 2: Put(Q(-9223372036854775807 - 1, -1));"
        " 3: Put(Neg(-9223372036854775807 - 1)); 4: Put(Q(5, 0)); 5: Put(Deep(50, 0)); 6: Put(Fact(30)) end"
        " except Put(ExceptionMessage) end end; var i: Integer; begin Put(Fact(20)); Put(Sum(500));"
        " Put(Q(-2147483648, -1)); Put(Q(9223372036854775807, 2147483648)); Put(Q(-7, 2)); Put(Neg(-2147483648));"
        " Put(Deep(50, 1)); for i := 0 to 6 do Attempt(i); Put(Deep(10, 2)) end.",
        // globals that hold integers, wide ones, Null, texts and doubles; the initial result read and left alone
        "var g: Integer; w: Variant; e: Extended; function AddG(a: Integer): Integer; begin Result := a + g end;"
        " function Acc(a: Integer): Integer; begin Result := Result + a end; function Keep(a: Integer): Integer;"
        " begin if a > 0 then Result := a end; function Half(a: Integer): Integer; begin Result := a / 2 end;"
        " function Twice(a: Integer): Integer; begin Result := AddG(a) * 2 end; function Real(a: Integer): Integer;"
        " begin Result := Twice(a) + Half(a) end; procedure Show(a: Integer); begin try Put(AddG(a));"
        " Put(Twice(a)) except Put(ExceptionMessage) end end; begin g := 5; Show(1); g := Null; Show(1);"
        " g := Wide(7); Show(1); g := 9223372036854775807; Show(0); Show(1); g := 4611686018427387904; Show(0);"
        " g := 2; Put(Acc(4) + Keep(-1) + Keep(3)); Put(Real(7)); w := '12'; Show(w); e := 2.5; Show(e);"
        " w := Null; Show(w) end.",
    };
    ExpectTheSameBothWays(programs);
    // Recursion that runs away in the code stops where it did.
    const char* const runaway = "function Up(n: Integer): Integer; begin if 1 > n then Result := 0 else\n"
                                " Result := 1 + Up(n + 1) end; var i: Integer; begin for i := 1 to 2 do try Put(Up(1))"
                                " except Put(ExceptionMessage) end; Put(Up(1)) end.";
    EXPECT_EQ(RunScript(runaway, true), RunScript(runaway, false));
    EXPECT_TRUE(RunScript(runaway, true).endsWith("stopped: Too many nested calls (line 2, column 2)"))
        << RunScript(runaway, true).toStdString();
}

TEST(ScriptFastNodes, RunIntegerProceduresByTheirCodeAsTheNodesDo)
{
    const char* const programs[] = {
        // `var` parameters given locals, globals, parameters and the same variable twice; value parameters given
        // expressions and calls
        "var g, h: Integer; procedure Order(var a, b: Integer); var t: Integer; begin if a > b then begin t := a;"
        " a := b; b := t end end; procedure Tally(var total, count: Integer; value: Integer); var doubled: Integer;"
        " begin doubled := value * 2; total := total + doubled mod 7; count := count + 1 end;"
        " function Sq(x: Integer): Integer; begin Result := x * x end; procedure Outer(var x: Integer; y: Integer);"
        " begin Order(x, y); Tally(x, x, y) end; var i, a, b: Integer; begin for i := 1 to 20 do begin a := i mod 7;"
        " b := 10 - i; Order(a, b); Tally(g, h, a * b + Sq(i)); Put(a); Put(b) end; Put(g); Put(h); a := 3;"
        " Order(a, a); Put(a); Tally(a, a, 5); Put(a); g := 9; Order(g, h); Put(g); Put(h); Outer(g, 2); Put(g) end.",
        // values that are no integers: Null, texts, doubles, wide ones and narrow ones that are 64 bits wide
        "procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t end; procedure Inc2(var a:"
        " Integer; n: Integer); begin a := a + n * 2 end; var v, w: Variant; e: Extended; i: Integer; begin"
        " v := Null; w := 5; Swap(v, w); Put(v); Put(w); v := '7'; Inc2(v, 1); Put(v); v := Wide(3); Inc2(v, 1);"
        " Put(v); v := 9223372036854775807; w := -1; Swap(v, w); Put(v); Put(w); i := 4; Inc2(i, 2.5); Put(i);"
        " e := 1.5; try Inc2(i, e) except Put(ExceptionMessage) end; Put(i) end.",
        // overflow and division by zero inside, raised at their statements, and what was stored before them
        "procedure Grow(var a, b: Integer); begin b := b + 1; a := a * 4294967296; b := b + 1 end; procedure Cut(var"
        " a: Integer; d: Integer); var q: Integer; begin a := a + 1; q := 10 div d; a := a + q end; var x, y:"
        " Integer; begin x := 4294967296; y := 0; try Grow(x, y) except Put(ExceptionMessage) end; Put(x); Put(y);"
        " x := 5; try Cut(x, 0) except Put(ExceptionMessage) end; Put(x); Cut(x, 3); Put(x); x := 2147483647;"
        " Grow(x, y); Put(x); Put(y) end.",
        // items of arrays, globals read inside, locals of other types, and tests joined by `and`, `or` and `not`
        "var g: Integer; a: array of Integer; procedure Clamp(var x: Integer; lo, hi: Integer); var s: String;"
        " begin if (x < lo) or not (x <= hi) and (hi > lo) then begin if x < lo then x := lo else x := hi end end;"
        " procedure AddG(var x: Integer); begin x := x + g end; procedure Named(var x: Integer); var s: String;"
        " begin s := 'n'; x := x + 1 end; var i: Integer; begin SetLength(a, 3); for i := -2 to 12 do begin g := i;"
        " Clamp(g, 0, 9); Put(g) end; a[1] := 20; Clamp(a[1], 0, 9); Put(a[1]); g := 3; i := 4; AddG(i); Put(i);"
        " AddG(g); Put(g); Named(i); Put(i) end.",
    };
    ExpectTheSameBothWays(programs);
}
