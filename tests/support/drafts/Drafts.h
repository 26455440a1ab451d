#pragma once

#include "app/documents/saving/DocumentSaver.h"
#include "app/documents/saving/SaverCard.h"

/// Drafts as the card would hand them to the saver, for the tests that need no window.

CDBCustomer LegalPerson(const QString& name, int side = DB_CUST_SIDE_CUSTOMER);
/// A complete contract of the head office, dated today, for 30 days and 1000, with a parameter.
CDocumentDraft NewContract();
CDocumentDraft NewProject();
/// An agreement that changes nothing yet.
CDocumentDraft NewAgreement(int contractId, const QString& number);
CDocumentDraft OpenStored(int dc_id, DocumentEditMode mode);
/// Appends a new e-document; with a path, that file is its picture.
void AddEDocument(CDocumentDraft& draft, const QString& number, const QString& path = {});

/// The transaction alone, without checks or questions.
CDBDocument Store(const CDocumentDraft& draft, bool registering = false);

/// A draft with its saver and a card that has no controls.
struct CHeadlessCard : CSaverCard {
    explicit CHeadlessCard(CDocumentDraft draft) : Draft(std::move(draft)) {}
    virtual ~CHeadlessCard() = default;

    void CommitParameters() override {}
    CCardState GetCardState() const override { return State; }
    void FocusField(TDocumentField) override {}
    void FocusPersonField(const QString&, int, int) override {}

    TSaveAnswer Save(bool registering = false) { return Saver.DataSaver(registering); }

    CDocumentDraft Draft;
    CCardState State;
    CDocumentSaver Saver{Draft, *this};
};
