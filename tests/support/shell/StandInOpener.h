#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

/// Stands in for the desktop's opener: while the object lives, the search path holds only its folder, so that no
/// real viewer starts. Until `Answer` is called there is no opener at all.
class CStandInOpener {
public:
    CStandInOpener();
    ~CStandInOpener();
    CStandInOpener(const CStandInOpener&) = delete;
    CStandInOpener& operator=(const CStandInOpener&) = delete;

    /// From now on the opener notes each target it is given and exits with that code; the desktop's opener answers 3
    /// when it knows no program for the target.
    void Answer(int exitCode);
    /// The targets given so far, in order.
    QStringList Opened() const;
    /// Waits until that many targets were given; false when they do not come.
    [[nodiscard]] bool WaitForOpened(qsizetype count) const;

private:
    QTemporaryDir FFolder;
    QByteArray FPath;
};
