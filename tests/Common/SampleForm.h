#pragma once

#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

/// A control with properties of every kind that is reached by name.
class TSampleGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(QString IniStrings MEMBER IniStrings)
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(QObjectList Columns MEMBER Columns)

public:
    using QWidget::QWidget;

    bool ReadOnly = false;
    QString IniStrings;
    QStringList Items{"one"};
    QObjectList Columns;
};

/// A frame, which holds a button of its own.
class TSampleFrame : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    using QWidget::QWidget;

    QPushButton* Button = Make<QPushButton>(this, "FrameButton");
};

class TSampleBaseForm : public QDialog {
    Q_OBJECT
};

/// Pages holds Front (Button, Combo, List) and Back, where Inner holds First and Second (Scroll > Panel > Edit,
/// Grid).
class TSampleForm : public TSampleBaseForm {
    Q_OBJECT

public:
    TSampleForm()
    {
        setObjectName("Form");
        Scroll->setWidget(Panel);
        Combo->addItems({"a", "b", "c"});
        List->addItems({"a", "b", "c"});
    }

    static QWidget* AddPage(QTabWidget* pages, const QString& name)
    {
        return pages->widget(pages->addTab(Make<QWidget>(pages, name), name));
    }

    QTabWidget* Pages = Make<QTabWidget>(this, "Pages");
    QWidget* Front = AddPage(Pages, "Front");
    QPushButton* Button = Make<QPushButton>(Front, "Button");
    QComboBox* Combo = Make<QComboBox>(Front, "Combo");
    QListWidget* List = Make<QListWidget>(Front, "List");
    QTabWidget* Inner = Make<QTabWidget>(AddPage(Pages, "Back"), "Inner");
    QWidget* First = AddPage(Inner, "First");
    QScrollArea* Scroll = Make<QScrollArea>(AddPage(Inner, "Second"), "Scroll");
    QWidget* Panel = Make<QWidget>(Scroll, "Panel");
    QLineEdit* Edit = Make<QLineEdit>(Panel, "Edit");
    TSampleGrid* Grid = Make<TSampleGrid>(Panel, "Grid");
};
