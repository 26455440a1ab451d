#pragma once

#include "platform/ui/ImageList.h"

/// Indexes in the common image list.
enum TCommonImage {
    ciDelete = 5,
    ciSelectPressed = 6,
    ciEdit = 99,
    ciRun = 100,
    ciAdd = 116,
    ciUp = 132,
    ciDown = 133,
    ciSelect = 185, ///< the small button beside an edit that opens a picker
    ciView = 186,
    ciCancel = 187,
};

/// The pictures that buttons and actions share.
class TCommonImagesDM {
public:
    static const TImageList* ImageList();
};
