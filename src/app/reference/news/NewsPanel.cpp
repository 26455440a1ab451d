/*
 * Draws one item of the news feed as a shortened text with its time, and reports when the operator
 * wants to open it. `ShowItem` loads the text and `FitToText` cuts its height, showing a marker
 * when something is hidden. Mouse and keyboard both end in `OnOpen`, which the owner supplies; the
 * panel itself does not know which entry it stands for.
 */
#include "app/reference/news/NewsPanel.h"

#include "Common/localization/Localization.h"
#include "CustomForms/FormLayout.h"
#include "app/reference/news/NewsTextView.h"
#include "platform/ui/FontStyles.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ImageList.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int FullTextHeight = 112;
constexpr int MarkerSize = 16;

} // namespace

TNewsPanel::TNewsPanel(QWidget* parent, int number)
    : QFrame(parent), TimeLabel(MakeLabel(this, QString("TimeLabel%1").arg(number))),
      TextView(new TNewsTextView(this, QString("TextView%1").arg(number))),
      MorePanel(MakeLabel(this, QString("MorePanel%1").arg(number)))
{
    setObjectName(QString("SamplePanel%1").arg(number));
    setAutoFillBackground(true);
    // The panel takes the Tab focus and its text view takes none, so each item is a single stop.
    setFocusPolicy(Qt::TabFocus);
    TextView->setFrameShape(QFrame::NoFrame);
    TextView->setFocusPolicy(Qt::NoFocus);
    TextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextView->viewport()->setAutoFillBackground(false);
    // The document insets its text by this margin, and the same indent lines the time up with it.
    TimeLabel->setIndent(int(TextView->document()->documentMargin()));
    MorePanel->setPixmap(ThemeIcon("go-down-skip").pixmap(MarkerSize));
    SetHint(MorePanel, Localize("Читати повністю"));
    TimeLabel->setCursor(Qt::PointingHandCursor);
    MorePanel->setCursor(Qt::PointingHandCursor);
    for (QWidget* target : std::initializer_list<QWidget*>{this, TimeLabel, MorePanel, TextView->viewport()})
        target->installEventFilter(this);
    // A change of width wraps the text anew and alters its height without a call to `ShowItem`, so
    // the panel has to refit on this signal too.
    connect(TextView->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { FitToText(); });

    // The marker has a column of its own, so that showing it does not wrap the text anew.
    QBoxLayout* marker = Column({Spring(), MorePanel});
    marker->addStrut(MarkerSize);
    QBoxLayout* content = Column({Row({TimeLabel, Spring()}), Row({Grow(TextView), marker})});
    content->setContentsMargins(8, 8, 8, 4);
    content->setSpacing(2);
    setLayout(Flush(Column({content, Rule(this)}), 0));
    hide();
}

void TNewsPanel::ShowItem(int nl_id)
{
    TimeLabel->setText(TextView->LoadItem(nl_id));
    FitToText();
}

// Rounding up keeps the last line whole: 90.4 gives a height of 91 and no marker. A text of 150 is
// cut to 112 and gets the marker, while one of exactly 112 fits.
void TNewsPanel::FitToText()
{
    const int textHeight = qCeil(TextView->document()->size().height());
    TextView->setFixedHeight(std::min(textHeight, FullTextHeight));
    MorePanel->setVisible(textHeight > FullTextHeight);
}

void TNewsPanel::ShowReadState(bool read)
{
    SetControlColor(this, read ? clWindow : clInfoBk);
    SetFontStyles(TimeLabel, read ? TFontStyles{fsUnderline} : TFontStyles{fsUnderline, fsBold});
}

bool TNewsPanel::eventFilter(QObject* watched, QEvent* event)
{
    const bool opensOnClick = watched == TimeLabel || watched == MorePanel;
    // The time and the marker act like links and open on a single left click; the rest of the
    // panel needs a double click. The type is tested first because only then is the cast to a
    // mouse event valid.
    if (event->type() != (opensOnClick ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    RunGuarded(OnOpen);
    return true;
}

void TNewsPanel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The Enter key of the numeric keypad arrives with `KeypadModifier`, which must not count as a
    // held modifier.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space))
        return QFrame::keyPressEvent(event);
    RunGuarded(OnOpen);
}

void TNewsPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // A pen two pixels wide straddles its line, so the rectangle is inset by one to keep the focus
    // frame from being clipped at the edge.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
