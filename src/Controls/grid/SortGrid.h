#pragma once

#include <functional>

class TDBGridExt;

/// Orders the grid's dataset locally by the grid's order field and the fields chosen before it, which it keeps in
/// OrderDefFields as "dc_date;dc_num:D;". `afterSort` is called unless the order was removed.
void SortDBGridExtDataSet(TDBGridExt* grid, const std::function<void(TDBGridExt*)>& afterSort = {});
