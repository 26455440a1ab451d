#pragma once

#include "Common/DBNull.h"

#include <memory>

class TDBQuery;

/// The choice of states that takes projects and active contracts together.
inline constexpr int ProjectOrActiveStates = -100;

/// Either end may be null.
struct CDateRange {
    TDateTime Begin = DB_NULL_DATE;
    TDateTime End = DB_NULL_DATE;

    bool operator==(const CDateRange&) const = default;
};

/// Which contracts to list. A null or empty member does not restrict.
struct CDocumentFilter {
    /// The current executor; with `WithBranches` also two levels of branches below it.
    int ExecutorId = DB_NULL_INT;
    bool WithBranches = false;
    int WorkKindId = DB_NULL_INT;
    /// A `DB_DC_STATE_` value or `ProjectOrActiveStates`; null takes all but the deleted.
    int State = DB_NULL_INT;
    double PriceBegin = DB_NULL_DOUBLE;
    double PriceEnd = DB_NULL_DOUBLE;
    CDateRange Start{};
    CDateRange Stop{};
    /// Looked for in nearly everything that belongs to a contract; "*" and "?" are wildcards.
    QString Text{};

    bool operator==(const CDocumentFilter&) const = default;
};

/// How the list gathers the texts of the parties. Both forms give the same rows, values, order and field types; only
/// where the server's plan for the subqueries goes through a temporary table do they give the signer's text as a large
/// object, while the grouped form keeps it a text of its length.
enum class TPartyColumns {
    /// Joins the parties once and groups by contract, which the server runs in less than half the time; taken only
    /// without extra columns and when the server's mode allows it, else the list runs subqueries.
    Grouped,
    /// One subquery for each party column and contract.
    Subqueries,
};

/// The closed query of the contract list. `extraColumns` is SQL that begins with its comma.
std::unique_ptr<TDBQuery> CreateDocumentQuery(const CDocumentFilter& filter, const QString& extraColumns = {},
                                              TPartyColumns parties = TPartyColumns::Grouped);
