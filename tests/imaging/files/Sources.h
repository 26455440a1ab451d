#pragma once

#include "imaging/files/Judges.h"

#include <QStringList>
#include <QTemporaryDir>
#include <map>

/// Pictures made once per test program by ImageMagick, the starting points from which the tests make their files.
class CSources {
public:
    CSources();
    const QTemporaryDir Folder;
    /// An uncompressed TIFF file of the picture.
    QString Tiff(const QString& name) const;
    /// What a lossless copy of the picture must decode to: libtiff's view, except where libtiff premultiplies
    /// unassociated alpha, so there the source's own samples as libpng reads them.
    CRgbaPicture Expected(const QString& name, const QString& copy) const;

private:
    std::map<QString, QStringList> Makers;
};

const CSources& Sources();

/// Makes a file with ImageMagick: the arguments end with the output.
void Convert(const QStringList& arguments);
