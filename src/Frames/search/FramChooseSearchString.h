#pragma once

#include "Frames/search/SearchStringParams.h"

#include <QWidget>
#include <functional>

class QLabel;
class TButtonPict;
class TCheckBoxExt;
class TComboBoxExt;

/// The controls in which an operator types a search text and says how it must match.
class TFrameChooseSearchString : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    using TSenderEvent = std::function<void(QObject* sender)>;

    explicit TFrameChooseSearchString(QWidget* parent = nullptr, const QString& name = {});

    CSearchStringParams GetParams() const;
    void SetParams(const CSearchStringParams& params);
    /// Also switches `CorrectLatinLetters` on again.
    void Reset();

    bool GetModified() const { return FModified; }
    /// The update button shows while the frame is modified, given `ShowUpdateButton`.
    void SetModified(bool modified);

    /// The match kind and the case mark, in the operator's options under the prefix and the frame's name.
    void SaveSettings(const QString& prefix);
    void LoadSettings(const QString& prefix);

    int MultipartSearchKind = SMT_None;
    bool CorrectLowerUkrainian = false;
    /// Latin letters that look Cyrillic are searched for as the Cyrillic ones.
    bool CorrectLatinLetters = true;
    bool ShowUpdateButton = false;

    TSenderEvent OnChange;
    /// Any use of the controls.
    TSenderEvent OnActivity;
    /// The update button was clicked.
    TSenderEvent OnUpdate;

    TComboBoxExt* const CmbBoxWhereStr;
    TCheckBoxExt* const ChkBoxCaseStr;
    TComboBoxExt* const CmbBoxMultiSrchKind;
    TComboBoxExt* const EditStr;
    TButtonPict* const BtnUpdate;
    QLabel* const LabelWhere;
    QLabel* const LabelStr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectEvents();
    void Change(QObject* sender);
    void AnyClick(QObject* sender);
    void BtnUpdateClick();

    bool FModified = true;
};
