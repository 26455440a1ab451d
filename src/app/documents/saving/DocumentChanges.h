#pragma once

#include "app/data/Records.h"

/// A document with what belongs to it, at one moment.
struct CDocumentVersion {
    const CDBDocument& Document;
    const QString& ParamsText;
    const std::vector<CDBCustomer>& Parties;
};

/// A line for each difference, for the action log; empty when there is none. Ids and current values do not count,
/// and persons are paired by their position within a side.
QString DescribeDocumentChanges(const CDocumentVersion& newer, const CDocumentVersion& older);
/// `sideText` ends every line.
QString DescribeCustomerChanges(const CDBCustomer& newer, const CDBCustomer& older, const QString& sideText);

/// The same name=value lines, in any order.
bool SameParamsText(const QString& a, const QString& b);

/// " від 05.03.2024 №12", with those of the two that the document has.
QString DateAndNumberText(const CDBDocument& document);
