#pragma once

#include "CustomForms/CustomSearchFrm.h"

class EUnifiedDBException;

/// What the database-error dialog offers besides closing.
enum TDBErrorOffer {
    deoNothing = 0,
    deoReconnect = 1, ///< reconnect or disconnect
    deoConnect = 2,   ///< log in
};

/// The operator's answer; the dialog's modal result.
enum TDBErrorAction { deaClose = mrCancel, deaDisconnect = mrAbort, deaReconnect = mrRetry, deaConnect = mrYes };

enum TSystemIcon { IDI_ERROR = 32513, IDI_QUESTION = 32514, IDI_WARNING = 32515, IDI_INFORMATION = 32516 };

/// Tells the operator about a database failure, with the server's own words beneath.
class TDBMessageForm : public TCustomSearchForm {
    Q_OBJECT

public:
    /// An empty message is replaced by one that fits the kind of failure, an empty caption by "Error".
    static TDBErrorAction ShowDBError(const QString& message, const QString& caption, const EUnifiedDBException& error,
                                      TDBErrorOffer offer = deoNothing, TSystemIcon icon = IDI_ERROR);

private:
    TDBMessageForm(const QString& message, const EUnifiedDBException& error, TDBErrorOffer offer, TSystemIcon icon);

    QLayout* MakeButtons(TDBErrorOffer offer);
};
