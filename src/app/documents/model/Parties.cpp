/*
 * Counts and finds the persons of one side in a party list, numbering them within their side.
 */
#include "app/documents/model/Parties.h"

int CountSidePersons(int side, const std::vector<CDBCustomer>& parties)
{
    return int(std::ranges::count(parties, side, &CDBCustomer::cust_side));
}

int FindSidePerson(int side, int n, const std::vector<CDBCustomer>& parties)
{
    for (int position = 0; position < std::ssize(parties); ++position) {
        // `n` falls only at persons of the side: for sides 0, 1, 0, asking for side 0 and `n` = 1
        // returns position 2.
        if (parties[position].cust_side == side && n-- == 0)
            return position;
    }
    return -1;
}
