/*
 * Gives dataset tests a filled in-memory table and short helpers to add, filter, sort and read
 * rows. The rows include nulls, a repeated price and letters outside the basic Cyrillic order, on
 * which the expected results depend.
 */
#pragma once

#include "Common/MemoryDataSet.h"
#include "support/main/Testing.h"

/// An open dataset of five parties, on its first row.
class CParties : public testing::Test {
protected:
    CParties()
    {
        Data.FieldDefs.Add("id", ftInteger);
        Data.FieldDefs.Add("name", ftWideString, 10);
        Data.FieldDefs.Add("price", ftFloat);
        Data.FieldDefs.Add("day", ftDate);
        Data.Open();
        Add(1, "Їжак", 10.5, EncodeDate(2020, 3, 1));
        Add(2, "ґанок", -2, EncodeDate(2019, 12, 31));
        Add(3, "Об'єкт", Null(), Null());
        Add(4, "Євген", 10.5, EncodeDate(2020, 1, 15));
        Add(5, Null(), 0, Null());
        Data.First();
        // Set last, so the moves made while filling the table are not counted.
        Data.AfterScroll = [this](TDataSet*) { ++Scrolls; };
    }

    // Values go in by position and must follow the order of FieldDefs. The new row stays current
    // unless a filter hides it.
    void Add(int id, const Variant& name, const Variant& price = Null(), const Variant& day = Null())
    {
        Data.Append();
        int index = 0;
        for (const Variant& value : {Variant(id), name, price, day})
            Data.GetField(index++)->SetValue(value);
        Data.Post();
    }

    int Id() const { return Data.FieldByName("id")->GetAsInteger(); }

    /// The ids of the shown rows, as in "12345".
    QString Ids() const
    {
        QString ids;
        for (int row = 0; row < Data.GetRowCount(); ++row) {
            // The scope puts the real current row back, so reading does not disturb a test.
            const CRowScope scope(Data, row);
            ids += QString::number(Id());
        }
        return ids;
    }

    void OrderBy(const QString& fields)
    {
        Data.SetOrderBy(fields);
        Data.SetOrdered(true);
    }

    void FilterBy(const QString& expression)
    {
        Data.SetFilter(expression);
        Data.SetFiltered(true);
    }

    // Declared before Data and so destroyed after it, because the scroll handler writes here.
    int Scrolls = 0;
    TMemoryDataSet Data;
};
