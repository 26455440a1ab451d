#pragma once

#include "Controls/pages/PageControlExt.h"
#include "app/documents/card/edocs/EDocList.h"

class QLabel;
class QSplitter;
class TAction;
class TCheckBoxExt;
class TDBGridExt;
class TEDocPreview;
class TFrameDataSetParams;
class TMemoryDataSet;

/// The card's page of e-documents: their list beside the picture and the parameters of the current one. Whatever is
/// changed here stays in the draft until the card is saved.
class TEDocsPage : public TTabSheet {
public:
    TEDocsPage(TPageControlExt* pages, CCardDocument& card, CDocumentScript& script);

    void Fill();
    /// The operator has turned to this page.
    void PageShown();
    /// For a card that is about to appear on this page: begins to add an e-document once it is on the screen.
    void StartAdding();
    /// Recomputes the parameters of the own e-documents and the column of extra data.
    void RefreshEDocParams();
    /// Closes the preview and deletes the temporary copies.
    void ReleaseEDocFiles();

    void WriteLayout(const QString& section);
    void ReadLayout(const QString& section);
    QString GetLayoutSnapshot() const;

    /// The scripts should see the list anew.
    TNotifyEvent OnListChange;
    /// Gets the counts by kind.
    std::function<void(const QString& kinds)> OnSummary;

private:
    void DefineColumns();
    void AddActions();
    void Arrange();
    void ActEDocUpdate();

    /// The position in the list of the row that the fields read; -1 for none.
    int GetCurrentIndex() const;
    void AppendRows(int firstIndex, const QString& origin);
    void PostRow(int index, const QString& origin);
    void UpdateEDocSummary();
    void ShowCurrentEDoc();
    void ShowCurrentEDocImage();
    void ShowCurrentEDocParams();

    void RunDialog(bool adding);
    void ActCancelEDocExecute();
    void Store(int index, const CDBEDocument& document, const QString& params, const QString& source);
    void ActDelEDocExecute();
    void ActViewEDocExecute();
    void EDocsShowAdditionsClick();
    void EDocsDBGridPreDrawColumnCell();
    void EDocsDBGridChangeOrderField();

    CCardDocument& FCard;
    CDocumentScript& FScript;
    CEDocList FList;
    bool AdditionsEDocsShown = false;
    int FPanelWidth = 440;

    TMemoryDataSet* const EDocsDataSet;
    QSplitter* const EDocsSplitter;
    QLabel* const EDocsLabel;
    TDBGridExt* const EDocsDBGrid;
    TCheckBoxExt* const EDocsShowAdditions;
    TPageControlExt* const EDocViewPageControl;
    TTabSheet* const EDocImageTabSheet;
    TTabSheet* const EDocTextTabSheet;
    TEDocPreview* const EDocsPreviewPanel;
    TFrameDataSetParams* const FrameEDocTextParams;
    TAction *ActViewEDoc = nullptr, *ActAddEDoc = nullptr, *ActEditEDoc = nullptr, *ActCancelEDoc = nullptr,
            *ActDelEDoc = nullptr;
};
