#include "Common/files/FileNames.h"

#include "Common/text/ParseUtils.h"
#include "platform/runtime/Paths.h"
#include "platform/system/Folders.h"

namespace {

bool IsSeparator(QChar ch)
{
    return ch == u'/' || ch == u'\\';
}

bool IsAtDotElement(const QChar* p)
{
    return p[0] == u'.' && IsSeparator(p[1]);
}

bool NamesFolder(const QString& path)
{
    const QString last = path.sliced(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u':')) + 1);
    return !path.isEmpty() && (last.isEmpty() || last == u"." || last == u"..");
}

} // namespace

QString NormalizeFileName(const QString& path, bool appendMask)
{
    const auto* p = reinterpret_cast<const QChar*>(path.utf16());
    SkipSpaces(p);
    if (IsAtDotElement(p)) {
        for (++p; IsSeparator(*p);)
            ++p;
    }

    // A network path keeps both of its leading separators.
    QString normal;
    if (IsSeparator(p[0]) && IsSeparator(p[1]))
        normal += u'/';
    while (!p->isNull()) {
        if (!IsSeparator(*p)) {
            normal += *p++;
            continue;
        }
        while (IsSeparator(*p) || IsAtDotElement(p))
            ++p;
        normal += u'/';
    }
    return appendMask && NamesFolder(normal) ? normal + u'*' : normal;
}

QString CombinePath(const QString& folder, const QString& name)
{
    // The root folder and the added separator must not read as the start of a network path.
    const bool isRoot = folder.isEmpty() || (folder.size() == 1 && IsSeparator(folder.front()));
    return isRoot ? NormalizeFileName("/./" + name) : NormalizeFileName(folder + u'/' + name);
}

QString JoinUrlPath(const QString& first, const QString& second)
{
    return (first.endsWith(u'/') ? first : first + u'/') + (second.startsWith(u'/') ? second.sliced(1) : second);
}

QString ExcludeTrailingSeparators(const QString& path)
{
    QString rest = path;
    while (!rest.isEmpty() && IsSeparator(rest.back())) {
        rest.chop(1);
        if (rest.endsWith(u'.') && !rest.endsWith(u".."))
            rest.chop(1);
    }
    return rest;
}

QString GetShellFolderPath(int folder, const QString& subPath)
{
    const QString base = folder == CSIDL_APPDATA          ? UserDataFolder()
                         : folder == CSIDL_COMMON_APPDATA ? ExtractFileDir(MachineSettingsFolder())
                                                          : QString();
    return base.isEmpty() ? QString() : base + u'/' + NormalizePath(subPath);
}
