#pragma once

/// How a modal form was closed. The numbers equal the message box's button codes.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2, ///< also Esc and the window's close box
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};
