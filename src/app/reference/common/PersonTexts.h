#pragma once

#include <QString>
#include <array>

class QLabel;
class QWidget;
class TComboBoxExt;

/// The texts that the cards of parties, organisations and signers have in common.

/// "Фізична особа", "Юридична особа", or "?" for what is no person kind.
QString PersonKindName(int kind);
/// What the code of a person of that kind is called.
QString PersonCodeCaption(int kind);

/// Adds both kinds under their ids.
void AddPersonKinds(TComboBoxExt* combo);
void AddTaxPayerKinds(TComboBoxExt* combo);
/// Replaces the items with the documents on which a person of that kind acts; the text stays.
void OfferAuthorizations(TComboBoxExt* combo, int kind);

/// The labels of the four fields that describe who signs for a person.
struct CSignerLabels {
    QLabel *Full, *Name, *Post, *Authorization;

    /// Gives each a hint with the grammatical case that is wanted and an example.
    void Explain(int kind) const;
    /// The four fields, in the same order, have their labels' hints while they can be edited.
    void LendHints(const std::array<QWidget*, 4>& fields, bool editable) const;
};
