#pragma once

#include "Common/localization/BasicLocalizationManager.h"
#include "Common/localization/Localization.h"
#include "Common/localization/LocalizedComponentList.h"

#include <QHash>

class CLanguageReader;
class QMenu;
class QWidget;
class TStringList;
struct CLanguageEntry;

constexpr unsigned UkrainianLcid = 1058;

/// One available language.
struct CLocalizationFileInfo {
    CLocalizationFileInfo(unsigned lcid, const QString& filePath, const QString& abbreviation,
                          const QString& languageName);
    bool operator<(const CLocalizationFileInfo& other) const;

    unsigned Lcid;
    QString Abbreviation;
    QString LanguageName;
    QString FilePath; ///< empty for a language of the data pack
};

/// Knows the available languages, holds the current one and translates texts and components with it.
class TLocalizationManager : public TBasicLocalizationManager {
public:
    /// Both add to the list of languages. A `dataVersion` other than 0 must be the pack's.
    void ReadLocalizationFilesListFromPack(const QString& packFile, int dataVersion);
    void ReadLocalizationFilesListFromPath(const QString& folder);

    const CLocalizationFileInfo* FindInLocalizationList(unsigned lcid) const;
    bool IsLocalizationAvailable(unsigned lcid) const;
    /// The languages' names, each with its id as the object.
    void FillLocalizationsList(TStringList& list) const;
    /// Adds a radio item for each language; `onClick` gets the id of the one chosen.
    void FillMenuItems(QMenu* parent, const std::function<void(unsigned lcid)>& onClick) const;

    /// Both load a language and translate every remembered component again.
    void SetLocalizationFromFile(unsigned lcid, bool fallback);
    void SetLocalizationFromString(unsigned lcid, const QString& text);
    unsigned GetCurrentLcid() const { return FCurrentLcid; }

    /// Hands every entry of a language to `handler` as (section, key, raw value). The string table stays as it is.
    void ForAnyDo(unsigned lcid, const TLocalizeEvent& handler);
    /// Parses the language text; false when it is not one.
    bool DoTextsChanged(const TLocalizeEvent& handler = {});

    QString Localize(const QString& text) const;
    QString Localize(const QString& text, const QString& defaultText) const;
    const char16_t* Localize_c_str(const char16_t* text) const;
    QString LocalizeBasic(const QString& text) const override;

    /// Applies the sections named after the component's classes (those with Q_OBJECT), or `overrideName`, and
    /// remembers the component for the next change of language. An entry names the component, or a control of it
    /// outside the frames that it holds: a frame localises itself.
    void LocalizeComponent(QObject* component, int priority, const QString& overrideName, const TLocalizeEvent& handler,
                           bool useOwnedObjects);
    void LocalizeWindow(QWidget* control, const TLocalizeEvent& handler = {});
    void LocalizeWindow(QWidget* control, int priority, const QString& overrideName, const TLocalizeEvent& handler);
    void ForgetComponent(QObject* component);

    /// Whether a language file that does not fit the program raises, or is passed over.
    bool RaiseInternalErrors = false;

private:
    const CLocalizationFileInfo* ChooseLanguage(unsigned lcid, bool fallback) const;
    QString ReadLanguageText(const CLocalizationFileInfo& language) const;
    void LoadText(unsigned lcid, const QString& text, const TLocalizeEvent& handler, const QString& failure);
    bool ParseSection(CLanguageReader& reader, const QString& section, const TLocalizeEvent& handler);
    void RelocalizeComponents();
    QObject* FindControl(QObject* component, const QString& name) const;
    void ApplyEntry(QObject* component, const CLanguageEntry& entry, bool useOwnedObjects) const;
    void ApplySection(QObject* component, const QString& section, const TLocalizeEvent& handler, bool useOwnedObjects);

    unsigned FCurrentLcid = 0;
    QString FLanguageText;
    QString FListSource;
    bool FListFromPack = false;
    QHash<QString, qsizetype> FSections; ///< where each section's entries begin in FLanguageText
    QHash<QString, QString> FStrings;
    std::vector<CLocalizationFileInfo> FLocalizations;
    TLocalizedComponentList FLocalizedComponents;
};

/// True for "Caption", "Name" and "Hint".
bool IsFormStringPropName(const QString& name);
/// A frame is a class that declares Q_CLASSINFO("Kind", "Frame"), and every class derived from it.
bool IsFrameClass(const QMetaObject* type);
