/*
 * Checks Variant as a value that carries its own type: the type code and text each C++ value gets,
 * which conversions succeed or raise, how different types compare, and how arrays are copied.
 */
#include "platform/runtime/Variant.h"
#include "platform/runtime/Exception.h"
#include "support/main/Testing.h"

TEST(Variant, KeepsItsTypeAndShowsItsValue)
{
    // Each row holds a value, its type code and its text; the C++ type of the literal picks the
    // code, so 5 gives 3 while the unsigned 4'000'000'000u gives 19.
    const std::tuple<Variant, int, QString> cases[] = {{{}, 0, ""},
                                                       {5, 3, "5"},
                                                       {4'000'000'000u, 19, "4000000000"},
                                                       {INT64_MIN, 20, "-9223372036854775808"},
                                                       {UINT64_MAX, 21, "18446744073709551615"},
                                                       {1.0 / 3, 5, "0,333333333333333"},
                                                       {*TDecimal::Parse("-0.0450"), 14, "-0,045"},
                                                       {Variant::Typed(varDecimal, 19.99), 14, "19,99"},
                                                       {Variant::Typed(varByte, "7"), 17, "7"},
                                                       {EncodeDate(2026, 1, 2), 7, "02.01.2026"},
                                                       {true, 11, "True"},
                                                       {"текст", 258, "текст"}};
    for (const auto& [value, type, text] : cases) {
        EXPECT_EQ(value.Type(), type);
        EXPECT_EQ(value.ToString(), text);
    }
}

TEST(Variant, ConvertsOrRaises)
{
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const std::pair<Variant, int> cases[] = {{true, -1}, {2.5, 2},   {3.5, 4}, {" 12 ", 12},
                                             {"1.5", 2}, {"1,5", 2}, {{}, 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.ToInt(), expected) << value.ToString();
    for (const Variant& value :
         {Null(), Variant("7x"), Variant(""), Variant(3e9), Variant(1e300), Variant::MakeArray({})})
        EXPECT_THROW(value.ToInt(), EVariantError);
    EXPECT_THROW(Null().ToString(), EVariantError);
    EXPECT_EQ(Variant(*TDecimal::Parse("19.99")).ToDouble(), 19.99);
}

TEST(Variant, ComparesAcrossTypes)
{
    EXPECT_LT(CompareVariants(Unassigned(), Null()), 0);
    EXPECT_LT(CompareVariants(Null(), -5), 0);
    EXPECT_LT(CompareVariants("9", 10), 0);
    // Two texts compare as texts, where "9" follows "1"; against the number 10 above, "9" counts
    // as 9.
    EXPECT_GT(CompareVariants("9", "10"), 0);
    // As doubles these two neighbours would round to the same value.
    EXPECT_LT(CompareVariants(INT64_MAX - 1, INT64_MAX), 0);
    EXPECT_EQ(CompareVariants("02.01.2026", EncodeDate(2026, 1, 2)), 0);
    EXPECT_FALSE(Variant("x") == Variant(1));
}

TEST(Variant, ArraysAreValuesWithBounds)
{
    const Variant original = Variant::MakeArray({1, "два"}, 5);
    Variant copy = original;
    // The element stored is the array as it was before this call, so no array comes to hold
    // itself.
    copy.SetElement(6, copy);
    EXPECT_EQ(original.GetElement(6).ToString(), "два");
    EXPECT_THROW(copy.GetElement(7), EVariantError);
    // The assigned value comes out of the very array that the assignment replaces.
    copy = copy.GetElement(6);
    EXPECT_TRUE(copy == original);
}
