#pragma once

#include "Controls/grid/DBGrid.h"

/// For `OnMouseDown`: a left double click on a row, which is how a list's entry is chosen.
inline bool IsDoubleClickOnRow(const TDBGrid& grid, const CGridMouse& mouse)
{
    return mouse.Double && mouse.Button == Qt::LeftButton && grid.MouseCoord(mouse.Position).Row >= 0;
}

/// Gives the grid a context menu of these actions.
inline void SetContextActions(TDBGrid* grid, const QList<QAction*>& actions)
{
    grid->addActions(actions);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}
