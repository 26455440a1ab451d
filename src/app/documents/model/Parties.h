#pragma once

#include "app/data/Records.h"

/// `side` is a `DB_CUST_SIDE_` value.
int CountSidePersons(int side, const std::vector<CDBCustomer>& parties);
/// The list position of the side's person number `n`, counted from 0; -1 when there is none.
int FindSidePerson(int side, int n, const std::vector<CDBCustomer>& parties);
