/*
 * Runs small Pascal programs and compares what they print with expected text. RunScript builds a
 * fresh script for each program, gathers the values passed to Put, and adds a compile or run-time
 * error to the same string. ExpectPrograms takes whole programs, while ExpectValues wraps a list
 * of expressions into one Put call and so expects the brackets of an array. A change in how values
 * or errors are worded therefore shows up across the tests.
 */
#include "platform/script/Script.h"
#include "support/main/Testing.h"

namespace {

// Null and an unassigned value need marks of their own: ToString raises on the first and gives
// empty text for the second. Arrays are shown by recursion, so [1, [2]] becomes "[1 [2]]".
QString Shown(const Variant& value)
{
    if (value.IsNullOrEmpty())
        return value.IsNull() ? "<null>" : "<unassigned>";
    if (!value.IsArray())
        return value.ToString();
    QStringList items;
    for (const Variant& item : value.Items())
        items << Shown(item);
    return '[' + items.join(' ') + ']';
}

/// What the program gives to `Put`, parted by blanks, and then the error that stopped it, if any.
QString RunScript(const QString& text)
{
    // Declared before the script because the Put handler holds a reference to it.
    QStringList output;
    TfsScript script;
    script.ExtendedCharset = true;
    script.AddRTTI();
    script.AddMethod("procedure Put(Value: Variant)", [&](const QString&, TfsMethodHelper& caller) {
        output << Shown(caller[0]);
        return Variant();
    });
    // Gives the length of the name, a number that the tests can foretell: <abc> reads as 3.
    script.AddMethod("function Get(Name: String): Variant",
                     [](const QString&, TfsMethodHelper& caller) { return int(caller[0].ToString().size()); });
    script.Lines = text;
    // The prefix tells a program that did not compile from one that stopped while running, whose
    // output so far is kept.
    if (!script.Compile())
        return "refused: " + script.ErrorMsg;
    if (const QString error = MessageRaisedBy([&] { script.Execute(); }); error != "<nothing raised>")
        output << "stopped: " + error;
    return output.join(' ');
}

using TCases = std::initializer_list<std::pair<QString, QString>>;

void ExpectPrograms(TCases cases)
{
    for (const auto& [program, expected] : cases)
        EXPECT_EQ(RunScript(program), expected) << program.left(200);
}

// The list becomes one array, so an expression that fails spoils the whole row, and an empty text
// shows only as an extra blank.
void ExpectValues(TCases cases)
{
    for (const auto& [list, expected] : cases)
        EXPECT_EQ(RunScript("begin Put([" + list + "]) end."), '[' + expected + ']') << list;
}

} // namespace

TEST(ScriptLanguage, ComputesExpressions)
{
    // div and mod cut towards zero, so -7 div 2 is -3 and -7 mod 3 is -1. A decided "and" or "or"
    // skips its right side, which keeps 1 div 0 from failing. Plus joins two texts, '5' + '1'
    // being 51, but adds once one side is a number, giving 6. Names in angle brackets go to Get: <
    // x."y" > loses its outer blanks and has 5 characters left.
    ExpectValues({
        {"1 + 2 * 3, (1 + 2) * 3, 10 - 4 - 3, -2 * -3, 7 / 2, 1.5e2, $FF", "7 9 3 6 3,5 150 255"},
        {"7 div 2, -7 div 2, 7 mod 3, -7 mod 3, 7 div -1, 1 shl 4, 256 shr 2", "3 -3 1 -1 -7 16 64"},
        {"2147483647 + 1, 100000 * 100000, 9223372036854775807 * 2.0 > 0", "2147483648 10000000000 True"},
        {"6 and 3, 6 or 3, 6 xor 3, not 0, not True, True xor True", "2 7 5 -1 False False"},
        {"False and (1 div 0 = 1), True or (1 div 0 = 1), (1 < 2) and (2 <= 2)", "False True True"},
        {"'it''s' + #32'a'#$416, '''', 'a' < 'b', 'a' <> 'A', 'abc'[2]", "it's aЖ ' True True b"},
        {"'5' + '1', '5' + 1, '2,5' * 2", "51 6 5"},
        {"3 in [1, 2..4], 'q' in ['a'..'f'], 1 in [], 2 in VarArrayOf([1, 2])", "True False False True"},
        {"Null + 1, Null + 'a', Null = Null, Null = 0, Unassigned + 1, Unassigned + 'a'",
         "<null> <null> True False 1 a"},
        {"EncodeDate(2024, 2, 28) + 2, EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1)", "01.03.2024 29"},
        {"Integer(2.5), String(12) + 'x', [1, ['a', Null]]", "2 12x [1 [a <null>]]"},
        {"<abc>, <Page#> + 1, <a><<bb>, 1<2, <a>=1, < x.\"y\" >", "3 6 True True True 5"},
    });
}

TEST(ScriptLanguage, HasTheStandardFunctions)
{
    // Numbers show a decimal comma, yet StrToFloat takes '1.5'; in a date format "/" stands for
    // the separator and comes out as ".". Copy treats start 0 as the beginning and gives empty
    // text past the end. Bounds for VarArrayCreate come in pairs, so [1, 2, 0, 5] makes a second
    // dimension of 0..5.
    ExpectValues({
        {"IntToStr(5) + FloatToStr(0.5), StrToInt('12') + StrToFloat('1.5'), StrToIntDef('x', 7)", "50,5 13,5 7"},
        {"ValidInt('1,5'), ValidFloat('1,5'), ValidDate('30.02.2024'), VarToStr(Null) = ''", "False True False True"},
        {"Format('%s-%.3d', ['a', 7]), FormatFloat('0.00', 2.5), FormatDateTime('yyyy/mm', StrToDate('1.2.2024'))",
         "a-007 2,50 2024.02"},
        {"Length('їжак'), Length([1, 2]), Copy('abcdef', 2, 3), Copy('abc', 0, 9), Copy('abc', 9, 1) = ''",
         "4 2 bcd abc True"},
        {"Pos('b', 'abcb'), Pos('b', 'abcb', 3), Pos('', 'a'), UpperCase('ґі'), NameCase('іВАН нечуй-левицький')",
         "2 4 0 ҐІ Іван Нечуй-Левицький"},
        {"Ord('A'), Chr(1028), Ord(True), Trim(' a '), CompareText('Ґ', 'ґ')", "65 Є 1 a 0"},
        {"Round(2.5), Round(3.5), Trunc(-2.7), Frac(1.25), Abs(-3), Max(2, 3.5), Sqrt(16)", "2 4 -2 0,25 3 3,5 4"},
        {"DayOfWeek(EncodeDate(2024, 3, 3)), DaysInMonth(2024, 2), YearOf(Now) = YearOf(Date())", "1 29 True"},
        {"VarType(1) = varInteger, VarIsNull(Null), VarIsEmpty(Null), IIF(1 > 2, 'a', 'b')", "True True False b"},
        {"VarArrayHighBound(VarArrayCreate([1, 2, 0, 5], varVariant), 2), High([7, 8]), Low([7])", "5 1 0"},
    });
    // Delete, Insert and DecodeDate write into their arguments: 'abcd' becomes 'ad', then 'aXYd'.
    // A program's own Date or Inc hides the standard one.
    ExpectPrograms({
        {"var s: String; begin s := 'abcd'; Delete(s, 2, 2); Insert('XY', s, 2); Put(s) end.", "aXYd"},
        {"var y, m, d: Integer; begin DecodeDate(EncodeDate(2024, 3, 9), y, m, d); Put([y, m, d]) end.", "[2024 3 9]"},
        {"var Date: Integer; procedure Inc; begin Put('own') end; begin Date := 2; Put(Date); Inc end.", "2 own"},
    });
}

TEST(ScriptLanguage, RunsStatements)
{
    // Text after the final "end." is not read, even an open comment or quote. In the case on 'b',
    // the semicolon closes the if, so the else belongs to the case; as 'b' matched, nothing is
    // put. A finally part runs on the way out of both an error and a break, so "f" and "g" come
    // before the error does.
    ExpectPrograms({
        {"", ""},
        {"program P; { a } (* b *) // c\rBEGIN pUt(1);; END. then 'anything {", "1"},
        {"begin if 1 > 2 then Put('a') else if Null then Put('b') else Put('c'); if True then else Put(1) end.", "c"},
        {"var i: Integer; begin for i := 1 to 7 do case i of 1, 3: Put('a'); 4..5: ; 6: Put('b') else Put(i); end end.",
         "a 2 a b 7"},
        {"begin case 'b' of 'a': Put(1); 'b': if False then Put(2); else Put(3) end end.", ""},
        {"var i: Integer; begin for i := 3 downto 1 do Put(i); for i := 2 to 1 do Put(0) end.", "3 2 1"},
        {"var i, j: Integer; begin for i := 1 to 3 do begin if i = 2 then continue;"
         " for j := 1 to 9 do if j > 2 then break else Put(i * 10 + j) end end.",
         "11 12 31 32"},
        {"var i: Integer; begin while i < 3 do Inc(i); repeat Dec(i, 2); Put(i) until i < 0 end.", "1 -1"},
        {"begin while True do repeat Put(1); exit until False; Put(2) end.", "1"},
        {"begin try Put(1 div 0) except Put(ExceptionMessage) end; try Put(1) except Put(2) end end.",
         "Division by zero 1"},
        {"begin try try RaiseException('Ой') finally Put('f') end; Put(1) finally Put('g') end end.",
         "f g stopped: Ой"},
        {"begin while True do try break finally Put('f') end; Put('after') end.", "f after"},
    });
}

// Assignment converts to the declared type and copies: i takes '12' as 12, so i + i is 24 rather
// than 1212, while Null stays Null even in a String. Changing s or a afterwards leaves t and b as
// they were. The last program nests an array 300000 deep, so a release that recursed once a layer
// could exhaust the stack.
TEST(ScriptLanguage, DeclaresAndStores)
{
    // In the programs with G, n starts at 1: n + G gives 1 + 1 and leaves n at 11, while G + n
    // calls G first and so is 1 + 21. Then 21 > 25 is False, although n is 31 by the time of the
    // comparison, and 31 * 2 - 1 gives 61.
    ExpectPrograms({
        {"const A = 2; var Сума: Integer = A * 3; const B = A + 1; C: String = 'c'; var t: String = C + C;"
         " begin Put([СУМА, B, t]) end.",
         "[6 3 cc]"},
        {"var i: Integer; e: Extended; s: String; b: Boolean; v: Variant; begin Put([i, e, s, b, v]) end.",
         "[0 0  False <unassigned>]"},
        {"var i: Integer; s: String; d: TDateTime; v: Variant; begin v := '12'; i := v; s := Get('a'); d := 2;"
         " Put([i + i, s + s, d]); i := 3.5; Put(i); s := Null; Put(s) end.",
         "[24 11 01.01.1900] 4 <null>"},
        {"type TSide = (Left, Right); var s: TSide; begin s := Right; Put([s, s = Right, s in [Left]]) end.",
         "[1 True False]"},
        {"var s, t: String; begin s := 'abc'; t := s; s[2] := 'X'; s := s + '-' + s; Put([s, t]) end.",
         "[aXc-aXc abc]"},
        {"var s, t: String; begin s := 'ab'; t := s; s := s + t + '' + t; t := t + s + IntToStr(7); Put([s, t]) end.",
         "[ababab abababab7]"},
        {"var s: String; function F: String; begin s := 'changed'; Result := 'f' end;"
         " begin s := 'a'; s := s + F; Put(s) end.",
         "af"},
        // An operand is taken before the one to its right changes it, in a global and in a local of a routine.
        {"var n: Integer; function G: Integer; begin n := n + 10; Result := 1 end;"
         " begin n := 1; Put([n + G, n, G + n, n > G * 25, n * 2 - G]) end.",
         "[2 11 22 False 61]"},
        {"procedure P; var n: Integer; function G: Integer; begin n := n + 10; Result := 1 end;"
         " begin n := 1; Put([n + G, n, G + n, n > G * 25, n * 2 - G]) end; begin P end.",
         "[2 11 22 False 61]"},
        {"var a, b: array[1..2, 0..1] of Integer; begin a[2, 1] := 7.2; b := a; a[1][0] := 1; Put(a); Put(b) end.",
         "[[1 0] [0 7]] [[0 0] [0 7]]"},
        {"var a: array of Integer; begin SetLength(a, 2); Inc(a[1]); SetLength(a, 3); Put(a) end.", "[0 1 0]"},
        {"var a: Variant; i: Integer; begin for i := 1 to 300000 do a := [a]; a := 0; Put(a) end.", "0"},
    });
}

// The longest text has 33554432 characters: from 33554431, adding 'a' just fits and 'bc' then
// fails, yet the length is unchanged. In the second program 'x' + 5 fails before Bump runs, so n
// stays 0. In the last, s was read as 'x' before F made it 'x!', and the second F is not reached;
// then '1' + 2 + 1 gives 4.
TEST(ScriptLanguage, GrowsATextByItsAddendsInTurn)
{
    // Each addend is computed and added before the next one, and a failing addition leaves the text as it was.
    ExpectPrograms({
        {"var s: String; begin SetLength(s, 33554431); try s := s + 'a' + 'bc' except Put(ExceptionMessage) end;"
         " Put(Length(s)); s := s + 'a' + ''; Put(Length(s)) end.",
         "The text is too long 33554431 33554432"},
        {"var s: String; n: Integer; v: Variant; function Bump: String; begin n := n + 1; Result := 'b' end;"
         " begin s := 'x'; try s := s + 5 + Bump except Put(ExceptionMessage) end; Put(n); v := 'y';"
         " try s := s + 5 + IntToStr(v) except Put(ExceptionMessage) end; Put(s) end.",
         "Could not convert variant of type (String) into type (Double) 0"
         " Could not convert variant of type (String) into type (Double) x"},
        {"var s: String; function F: String; begin s := s + '!'; Result := 'f' end; begin s := 'x';"
         " try s := s + F + 5 + F except Put(ExceptionMessage) end; Put(s); s := '1'; s := s + 2 + Length(F); Put(s) "
         "end.",
         "Could not convert variant of type (String) into type (Double) x! 4"},
    });
}

// Bits shift as unsigned 64-bit ones: -8 shr 60 leaves the top four ones, which is 15.
TEST(ScriptLanguage, ShiftsAndComparesAsPascalDoes)
{
    // `shr` shifts zeros in, and NaN is unordered: only `<>` holds for it, against itself too.
    ExpectValues({{"-1 shr 1, -8 shr 60, -1 shr 63, -1 shr 0, 1 shl 63 shr 63, -1 shl 1 shr 1",
                   "9223372036854775807 15 1 -1 1 9223372036854775807"}});
    // 1e308 * 10 overflows to infinity, and infinity minus itself makes the NaN. Max and Min give
    // back their first argument when the comparison fails, so Max(n, 1) is NaN but Max(1, n) is 1;
    // the case finds no match and takes its else.
    ExpectPrograms({
        {"var i: Integer; v: Variant; begin i := -1; v := -16; Put([i shr 1, v shr 2, i shr i]) end.",
         "[9223372036854775807 4611686018427387900 0]"},
        {"var n: Extended; v: Variant; d: TDateTime; begin n := 1e308 * 10; n := n - n; v := n; d := n;"
         " Put([n = 1, n = n, n <= 0, n <> n, n > 0, n < 1, n >= n, v = v, v <> 1, v < 1, d = d, d <> d]);"
         " Put([n in [1, 0..2], v in VarArrayOf([v]), Max(n, 1), Min(n, 1), Max(1, n)]);"
         " case n of 0..1: Put('in'); else Put('out') end end.",
         "[False False False True False False False False True False False True] [False False NAN NAN 1] out"},
    });
}

TEST(ScriptLanguage, CallsRoutines)
{
    // Twice gets x itself but a copy of y; Swap puts 2 into x and 1 into that copy, so both
    // globals print 2. Add works on the total of the Sum call around it, which starts afresh at
    // 100: 100 + 1 + 2 + 3 is 106, and the next call gives 110. F(20) needs 64-bit integers.
    ExpectPrograms({
        {"function F(n: Integer): Integer; begin if n < 2 then F := 1 else Result := n * F(n - 1) end;"
         " begin Put(F(20)) end.",
         "2432902008176640000"},
        {"function F(a: Integer = 1; const b: String = 'x'): String; begin Result := IntToStr(a) + b end;"
         " begin Put([F, F(), F(2), F(3, 'y')]) end.",
         "[1x 1x 2x 3y]"},
        {"var x, y: Integer; a: Variant; procedure Swap(var p, q: Integer); var t: Integer; begin t := p; p := q;"
         " q := t end; procedure Twice(var p: Integer; q: Integer); begin Swap(p, q); Put(x) end;"
         " begin x := 1; y := 2; Twice(x, y); Put(y); a := [5, 6]; Swap(a[0], a[1]); Put(a) end.",
         "2 2 [6 5]"},
        {"function Odd(n: Integer): Boolean; forward; function Even(n: Integer): Boolean;"
         " begin Result := (n = 0) or Odd(n - 1) end; function Odd(n: Integer): Boolean;"
         " begin Result := (n <> 0) and Even(n - 1) end; begin Put(Even(1001)) end.",
         "False"},
        {"function Sum(n: Integer): Integer; var total: Integer = 100; procedure Add(k: Integer);"
         " begin total := total + k; if k < n then Add(k + 1) end; begin Add(1); Result := total end;"
         " begin Put([Sum(3), Sum(4)]) end.",
         "[106 110]"},
        // Parameters taken from the caller's locals are copies, converted to their types, around a `var` one.
        {"procedure P; var i: Integer; s: String; procedure Q(a: Extended; b: Variant; var c: String; d: String);"
         " begin a := a / 2; b := b + 1; c := c + '!'; d := d + '?'; Put([a, b, c, d]) end;"
         " begin i := 3; s := 'x'; Q(i, i, s, s); Put([i, s]) end; begin P end.",
         "[1,5 4 x! x?] [3 x!]"},
    });
}

// A refusal points into the source, such as at the 'x' in column 28, or just past the text when it
// ends early. A run-time error points at the start of the statement, so 1 / 0 inside Put is
// reported at Put. An initial value is computed during compilation, which is why 1 div 0 is
// refused there.
TEST(ScriptLanguage, SaysWhatIsWrongAndWhere)
{
    ExpectPrograms({
        {"begin\r\n  x := 1 end.", "refused: Unknown identifier \"x\" (line 2, column 3)"},
        {"begin Put(1) Put(2) end.", "refused: Expected \";\" (line 1, column 14)"},
        {"begin Put(1 +) end.", "refused: Expression expected (line 1, column 14)"},
        {"begin end", "refused: Expected \".\" (line 1, column 10)"},
        {"begin Put('a) \n end.", "refused: The text is not closed (line 1, column 11)"},
        {"\n\n{ begin end.", "refused: The comment is not closed (line 3, column 1)"},
        {"begin Put(1 @ 2) end.", "refused: Unexpected \"@\" (line 1, column 13)"},
        {"var a, A: Integer; begin end.", "refused: Identifier \"A\" is already declared (line 1, column 8)"},
        {"var a: Number; begin end.", "refused: Unknown type \"Number\" (line 1, column 8)"},
        {"var a: Integer; begin a := 'x' end.", "refused: Incompatible types: Integer, String (line 1, column 28)"},
        {"const a = 1; begin a := 2 end.", "refused: A variable is expected (line 1, column 20)"},
        {"var a: Integer; const b = a; begin end.", "refused: \"a\" is not a constant (line 1, column 27)"},
        {"begin Put end.", "refused: Not enough arguments for \"Put\" (line 1, column 7)"},
        {"begin Put(1, 2) end.", "refused: Too many arguments for \"Put\" (line 1, column 7)"},
        {"begin Delete('a', 1, 1) end.", "refused: A variable is expected (line 1, column 7)"},
        {"begin break end.", "refused: \"break\" outside a loop (line 1, column 7)"},
        {"procedure P; forward; begin end.", "refused: \"P\" is declared but has no body (line 1, column 11)"},
        {"var a: Integer = 1 div 0; begin end.", "refused: Division by zero (line 1, column 16)"},
        {"procedure P; begin\n Put(1 / 0) end;\nbegin P end.", "stopped: Division by zero (line 2, column 2)"},
        {"function F: Integer; begin\n Result := 0 end;\nbegin Put(1 mod F) end.",
         "stopped: Division by zero (line 3, column 7)"},
        {"begin Put('ab'[3]) end.", "stopped: Text index 3 is out of bounds (line 1, column 7)"},
        {"begin Put([1][1]) end.", "stopped: Variant array index out of bounds (line 1, column 7)"},
        {"begin Put(StrToInt('x')) end.", "stopped: 'x' is not a valid integer value (line 1, column 7)"},
    });
}

TEST(ScriptLanguage, StopsWhatRunsAway)
{
    // Each program must end in an error message rather than exhaust the stack or memory. Limits
    // cover calls at run time as well as brackets, signs, blocks and routines nested in the
    // source. The doubling text passes 33554432 characters at its 26th step.
    const std::pair<QString, QString> cases[] = {
        {"procedure P; begin P end; begin P end.", "Too many nested calls"},
        {"begin Put(" + QString(100000, '(') + "1", "nested too deeply"},
        {"begin Put(" + QString(100000, '-') + "1", "nested too deeply"},
        {QString("begin ").repeated(100000), "nested too deeply"},
        {QString("procedure P; ").repeated(100000), "nested too deeply"},
        {"begin Put(1" + QString("+1").repeated(100000) + ") end.", "too long"},
        {"var s: String = 'a'; begin while True do s := s + s end.", "too long"},
        {"var a: array[0..2000000000]; begin end.", "Invalid array length"},
    };
    // A source here can exceed a million characters, so a failure shows just its start.
    for (const auto& [program, message] : cases)
        EXPECT_TRUE(RunScript(program).contains(message)) << program.left(60);
}
