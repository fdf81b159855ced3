#pragma once
// Base of every window of the player. A form is created on first reference
// (see Forms.h), hidden, with its Form_Load run at that moment; Unload closes it
// for good and the next reference creates a fresh one.

#include <QWidget>
#include <functional>

namespace zel {

class ZelForm : public QWidget {
    Q_OBJECT
  public:
    explicit ZelForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Runs once, right after creation, while the form is still hidden.
    virtual void Form_Load() {}

    // Closes the form for good (the program's own unload; it cannot be refused
    // the way a user's close can).
    void Unload();

    // Set by the form registry: called once when the form has been unloaded.
    void SetUnloadedCallback(std::function<void()> callback) { onUnloaded_ = std::move(callback); }

    bool IsUnloading() const { return unloading_; }

  protected:
    // A close asked for by the user (close box, window manager). Return false
    // to keep the form (the playlist window only hides, for example).
    virtual bool Form_QueryUnloadByUser() { return true; }
    // Runs as the form goes away, whoever closed it.
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* event) override;
    // Every window the player shows lies inside its screen's available area.
    void showEvent(QShowEvent* event) override;

  private:
    bool unloading_ = false;
    bool programUnload_ = false;
    std::function<void()> onUnloaded_;
};

}  // namespace zel
