#pragma once

#include "Controls/pages/PageControlExt.h"

#include <array>

struct CCardDocument;
struct CDBCustomer;
class QMenu;
class TAWFrameCustomer;
class TCheckBoxExt;

/// A tab for each person of the contract's parties and, while they can be edited, one for each side that adds a
/// person. A person's tab has the position in the party list as its `Tag`; every other tab has a negative one.
class TPartyPages : public TPageControlExt {
public:
    TPartyPages(QWidget* parent, CCardDocument& card);

    void Fill();
    /// The control of a field as scripts name it, such as "person_address"; null when there is none.
    QWidget* FindPersonControl(const QString& fieldName, int side, int index) const;
    /// The frame of the tab in front; null on a tab that has none.
    TAWFrameCustomer* GetActiveFrame() const;
    /// Moving among the tabs, adding and deleting; true when the key was used.
    bool HandleKey(const QKeyEvent& key);

private:
    struct CSide {
        /// Never empty: without persons the first tab stays, bound to nobody.
        std::vector<TTabSheet*> Tabs;
        TTabSheet* AddTab = nullptr;
    };

    CSide& Side(int side) { return FSides[side - 1]; }
    std::vector<CDBCustomer>& Parties() const;
    int SideOf(const TTabSheet* tab) const;
    void AppendTab(int side);
    void FreeTab(int side, TTabSheet* tab);
    /// Binds every frame anew, since a change of the list moves the records, and sets captions and tags.
    void UpdateCustomerTabs();
    void UpdateSideTabs(int side, const QString& caption);
    void ShowPerson(TTabSheet* tab);

    CDBCustomer NewPerson(int side) const;
    void AddPerson(int side);
    void DeletePerson(TTabSheet* tab);
    void AddThirdParty();
    void RemoveThirdParty();

    void CustomerPagesChange();
    void CustomerPagesContextPopup(QPoint point);
    void MoveAmongPersons(int key);

    CCardDocument& FCard;
    TCheckBoxExt* const ThreeSidesChk;
    QMenu* const CustomerPagePopup;
    QAction* const MnuItemAddCustomer;
    QAction* const MnuItemDelCustomer;
    std::array<CSide, 2> FSides;
};
