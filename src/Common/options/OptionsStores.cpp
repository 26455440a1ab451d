#include "Common/options/OptionsStores.h"

#include "Common/files/FilePermissions.h"
#include "Common/localization/Localization.h"
#include "Common/options/IniFilesEx.h"
#include "Common/streams/TextFiles.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Paths.h"
#include "platform/system/Folders.h"

#include <QFileInfo>

namespace {

TStringList LinesBelowRoot(TCustomIniFile& ini)
{
    TStringList lines;
    for (const QString& section : ini.ReadSections()) {
        lines.Add(u'[' + section + u']');
        lines.AddStrings(ini.ReadSectionValues(section));
        lines.Add({});
    }
    return lines;
}

void RefuseLoadingBelowRoot(const TCustomOptions& options)
{
    if (!options.GetRootPath().isEmpty())
        throw Exception("Not implemented");
}

/// Gives `path` the text of `source`, or none, as UTF-16. A failure leaves things as they were: the store then does
/// what it can with the file, and reports what it cannot write.
void WriteAsUtf16(const QString& path, const QString& source)
{
    try {
        if (source == path && DetectCodepageOfTextFile(path) == tcpUtf16LE)
            return;
        const QByteArray bytes = ToUtf16File(FileExists(source) ? DecodeTextFile(LoadFile(source)) : QString());
        CreateFileForEveryone(path, bytes.constData(), bytes.size());
    } catch (const EStreamError&) {
    }
}

} // namespace

QString GetOptionsFileName(const QString& name)
{
    const QString relative = NormalizePath(name);
    if (name.isEmpty() || relative.startsWith(u'/') || ExtractFilePath(relative).contains(u':'))
        return name;

    const QString path = MachineSettingsFolder() + u'/' + relative;
    // Anyone may plant a link in the shared folder; what it leads to must not end up in a file that all can read.
    if (QFileInfo(path).isSymLink())
        WriteAsUtf16(path, {});
    else if (FileExists(path))
        WriteAsUtf16(path, path);
    else if (CreateDirForEveryone(ExtractFileDir(path)))
        WriteAsUtf16(path, SystemConfigurationFolder() + u'/' + relative);
    else
        throw Exception(Localize("Не можу створити ini-файл ") + path);
    return path;
}

template <class IniFile>
TPrefixedOptions<IniFile>::TPrefixedOptions(const QString& name)
    : FIni(std::make_unique<IniFile>(GetOptionsFileName(name)))
{
}

template <class IniFile>
TPrefixedOptions<IniFile>::~TPrefixedOptions() = default;

template <class IniFile>
void TPrefixedOptions<IniFile>::SetRootPath(const QString& path)
{
    TCustomOptions::SetRootPath(path);
    FIni->Prefix = GetRootPath();
}

template <class IniFile>
TCustomIniFile& TPrefixedOptions<IniFile>::GetIniFile()
{
    OnAccess(false);
    return *FIni;
}

template <class IniFile>
void TPrefixedOptions<IniFile>::ReadSectionNames(TStringList& lines, bool recursive)
{
    OnAccess(false);
    lines = FIni->ReadSections({}, recursive);
}

template class TPrefixedOptions<TIniFileEx>;
template class TPrefixedOptions<TMemIniFileEx>;

void TOptionsIniFile::Flush()
{
    FIni->UpdateFile();
}

void TOptionsIniFile::Clear()
{
    DeleteFile(FIni->GetFileName());
}

void TOptionsIniFile::SaveToStrings(TStringList& lines)
{
    if (!GetRootPath().isEmpty())
        lines = LinesBelowRoot(*FIni);
    else
        lines.SetText(FileExists(FIni->GetFileName()) ? DecodeTextFile(LoadFile(FIni->GetFileName())) : QString());
}

void TOptionsIniFile::LoadFromStrings(const TStringList& lines)
{
    RefuseLoadingBelowRoot(*this);
    SaveFile(FIni->GetFileName(), ToUtf16File(lines.GetText()));
}

TOptionsMemory::TOptionsMemory(const QString& name, bool keepFileName) : TPrefixedOptions(name)
{
    if (!keepFileName)
        FIni->Rename({});
}

void TOptionsMemory::UpdateFile()
{
    FIni->UpdateFile();
}

void TOptionsMemory::Clear()
{
    SetRootPath({});
    FIni->Clear();
}

void TOptionsMemory::SaveToStrings(TStringList& lines)
{
    lines = GetRootPath().isEmpty() ? FIni->GetStrings() : LinesBelowRoot(*FIni);
}

void TOptionsMemory::LoadFromStrings(const TStringList& lines)
{
    RefuseLoadingBelowRoot(*this);
    FIni->SetStrings(lines);
}
