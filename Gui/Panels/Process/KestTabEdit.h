// The "Process" panel: kerf compensation, and the way into and out of editing tabs, lead-ins and 2D cuts.
// It only switches modes, and keeps or discards; what a click in the 3D view does is in Gui/DocData.
#pragma once

#include "Gui/DocData/EditModes.h"
#include "Gui/Panels/KestTabBase.h"
#include "Gui/Panels/Process/ProcessForm.h"

#include <functional>

namespace CindralGui {

class DocData;
struct NumberRange;

/// It works on the document that it was last filled from. While an editing page is shown, the other tabs of
/// the Combo View are off. Whatever changes the job clears the document's file name, so that an outdated
/// project is never sent.
class KestTabEdit : public KestTabBase {
    Q_OBJECT

public:
    explicit KestTabEdit(QWidget* parent = nullptr);
    ~KestTabEdit() override;

    /// When the panel comes to the front: fills it, and sets the editing mode of its page.
    void refresh(const Host::Document& document);
    /// For when the user is taken away from a running edit: what has been changed is kept, as by "Done".
    void interruptEdit();
    /// The same once the event at hand is over, provided that the panel is still out of reach by then.
    void interruptEditIfOutOfReach();
    /// Whichever document is closed, the tool paths leave their editing mode, and so a running edit ends.
    void slotDeleteDocument(const Host::Document& document);
    void slotSaveDocument(const Host::Document& document);

    /// Of a new tab and a new lead-in in the active document, in millimetres.
    static double getTabLength();
    static double getLeadInLength();

    ProcessPage currentPage() const { return m_page; }
    TabMode tabMode() const { return m_tabMode; }
    LeadInMode leadInMode() const { return m_leadInMode; }
    Cut2DMode cut2DMode() const { return m_cut2DMode; }
    /// 0 no offset, 1 inside, 2 outside.
    int offsetMode() const { return m_offsetMode; }
    /// From now on Cancel asks before it drops the edit.
    void setModified() { m_modified = true; }

public Q_SLOTS:
    void buttonGrAddReleased(int id);
    void buttonDoneTabsReleased();
    void buttonDoneLeadInReleased();
    void buttonDoneCut2DReleased();
    void buttonDoneOffsetReleased();
    /// Back to the main page; a running edit is neither kept nor discarded.
    void buttonCancelReleased();
    void buttonCancelTabsReleased();
    void buttonDeleteAllReleased();
    void buttonResetTabsReleased();
    void slotAppliedPreferencesDocument();

    void buttonGroupModeClicked(int id);
    void buttonGroupLeadInModeClicked(int id);
    void buttonGroupOffsetModeClicked(int id);
    void buttonGroupCut2DModeClicked(int id);

    void lengthTabEditingFinished();
    void lineEditLeadInLengthEditingFinished();
    void lineEditKerfOffsetEditingFinished();
    void lineEditKerfOffsetReturnPressed();
    void checkBoxKerfCompOn(bool state);
    void radioButtonThreeTabsChanged(bool state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void connectWidgets();
    /// Null while the panel has no document.
    DocData* settings() const;
    /// Of the tab length as shown: a tube's tabs must hold something.
    NumberRange tabRange() const;
    /// When a kerf of 0 is to be cut with compensation on.
    void warnOfNoKerf() const;
    /// Also sets the page's editing mode.
    void setPage(ProcessPage page);
    void enableOtherTabs(bool enabled) const;
    void discardEdit();
    void outdateProject() const;
    /// Runs `change`, and outdates the project only when it gave `value` another value.
    void outdateIfChanged(const double& value, const std::function<void()>& change) const;
    void showEditedPaths() const;

    ProcessForm m_form;
    Host::Document m_document;
    ProcessPage m_page = ProcessPage::Main;
    TabMode m_tabMode = TabMode::Insert;
    LeadInMode m_leadInMode = LeadInMode::Add;
    Cut2DMode m_cut2DMode = Cut2DMode::Select;
    int m_offsetMode = 1;
    bool m_modified = false;
    /// Some of the running edit is final or saved, so that even after Cancel the file is outdated.
    bool m_editLeftTraces = false;
};

} // namespace CindralGui
