#pragma once

#include "platform/runtime/Set.h"
#include "platform/ui/ControlEvents.h"

#include <QCheckBox>

enum TCheckBoxExtOption {
    cheoMultilined, ///< the caption wraps to the width that the box is given
};
using TCheckBoxExtOptions = TSet<TCheckBoxExtOption>;

/// Where the caption stands: `taRightJustify` is right of the box.
enum TLeftRight { taLeftJustify, taRightJustify };

/// The kit's check box. While read-only it keeps its state, and its caption stays readable.
class TCheckBoxExt : public QCheckBox, public CControlEvents {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)

public:
    explicit TCheckBoxExt(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});

    bool GetChecked() const { return checkState() == Qt::Checked; }
    /// A change fires `OnClick`, as a click does.
    void SetChecked(bool checked) { SetState(checked ? Qt::Checked : Qt::Unchecked); }
    Qt::CheckState GetState() const { return checkState(); }
    void SetState(Qt::CheckState state);
    void SetAllowGrayed(bool allow) { FAllowGrayed = allow; }

    QString GetCaption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    TCheckBoxExtOptions GetOptions() const { return FOptions; }
    void SetOptions(TCheckBoxExtOptions options);
    TLeftRight GetAlignment() const { return FAlignment; }
    void SetAlignment(TLeftRight alignment);
    /// When off, the box takes whatever width its layout has to give.
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

    QString GetIniStrings() const;
    void SetIniStrings(const QString& state);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    TNotifyEvent OnClick;

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint& point) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateSizePolicy();
    int GlyphSpace() const;
    int TextFlags() const;
    QSize SizeForWidth(int width) const;

    TCheckBoxExtOptions FOptions;
    TLeftRight FAlignment = taRightJustify;
    bool FReadOnly = false;
    bool FAutoSize = true;
    bool FAllowGrayed = false;
    bool FSettingState = false;
};
