/*
 * Keeps one slot per secondary window type and fills it on demand. An accessor goes through the
 * slot's get(), which builds, wires and loads the form; Unload asks the form to unload, and the
 * form's callback then empties the slot, so the next access builds a new one. The main window
 * stands apart: its pointer is set from outside and is never created here.
 */
#include "player/shell/Forms.h"

#include <QPointer>

#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace zel::forms {
namespace {

template <class Form>
class FormSlot {
  public:
    Form& get() {
        if (!form_) {
            form_ = new Form();
            form_->setAttribute(Qt::WA_QuitOnClose, false);
            // The slot is emptied only through this callback, so a form that unloads by itself
            // clears it just as Unload() does.
            form_->SetUnloadedCallback([this] { release(); });
            form_->Form_Load();  // the slot is filled first, so Load may refer to the form
        }
        return *form_;
    }
    bool loaded() const { return !form_.isNull(); }
    void unload() {
        if (form_) form_->Unload();
    }

  private:
    // Runs from within a call made by the form, so the form is deleted later by the event loop and
    // not under its own running code. The slot is cleared first, so loaded() is already false by
    // then.
    void release() {
        Form* gone = form_.data();
        form_.clear();
        if (gone) gone->deleteLater();
    }
    QPointer<Form> form_;
};

template <class Form>
FormSlot<Form>& slot() {
    // Each form type gets its own static slot, built at first use and shared by the accessor,
    // IsLoaded and Unload.
    static FormSlot<Form> s;
    return s;
}

QPointer<zel::frmMain>& mainSlot() {
    static QPointer<zel::frmMain> main;
    return main;
}

}  // namespace

zel::frmMain& frmMain() {
    // Dereferences without a test: SetMain must have run and the window must still exist, which
    // HasMain tells.
    return *mainSlot();
}
bool HasMain() {
    return !mainSlot().isNull();
}
void SetMain(zel::frmMain* main) {
    mainSlot() = main;
}

zel::frmPlayList& frmPlayList() {
    return slot<zel::frmPlayList>().get();
}
zel::frmMovie& frmMovie() {
    return slot<zel::frmMovie>().get();
}
zel::frmOptions& frmOptions() {
    return slot<zel::frmOptions>().get();
}
zel::frmFileTypes& frmFileTypes() {
    return slot<zel::frmFileTypes>().get();
}
zel::frmFileInfo& frmFileInfo() {
    return slot<zel::frmFileInfo>().get();
}
zel::frmHelp& frmHelp() {
    return slot<zel::frmHelp>().get();
}
zel::frmAbout& frmAbout() {
    return slot<zel::frmAbout>().get();
}

template <class Form>
bool IsLoaded() {
    return slot<Form>().loaded();
}

template <class Form>
void Unload() {
    slot<Form>().unload();
}

// The template bodies stand in this source file, so other files can link only to the types
// instantiated here. A new form needs a line below.
#define ZEL_FORM_INSTANCES(Form)    \
    template bool IsLoaded<Form>(); \
    template void Unload<Form>();
ZEL_FORM_INSTANCES(zel::frmPlayList)
ZEL_FORM_INSTANCES(zel::frmMovie)
ZEL_FORM_INSTANCES(zel::frmOptions)
ZEL_FORM_INSTANCES(zel::frmFileTypes)
ZEL_FORM_INSTANCES(zel::frmFileInfo)
ZEL_FORM_INSTANCES(zel::frmHelp)
ZEL_FORM_INSTANCES(zel::frmAbout)
#undef ZEL_FORM_INSTANCES

void UnloadAll() {
    Unload<zel::frmAbout>();
    Unload<zel::frmFileInfo>();
    Unload<zel::frmFileTypes>();
    Unload<zel::frmHelp>();
    Unload<zel::frmMovie>();
    Unload<zel::frmOptions>();
    Unload<zel::frmPlayList>();
}

}  // namespace zel::forms
