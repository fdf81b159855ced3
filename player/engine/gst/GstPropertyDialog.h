#pragma once
// A filter's "property pages": a modeless dialog listing the element's name,
// class and description and every readable property with its current value.
// The dialog holds a reference to the element while it is shown, not beyond.

#include <gst/gst.h>

#include <QDialog>

#include "player/engine/gst/GstSupport.h"

class QTableWidget;

namespace zel::media::gst {

class GstPropertyDialog final : public QDialog {
    Q_OBJECT
  public:
    GstPropertyDialog(GstElement* element, const QString& name, QWidget* owner);

    QTableWidget* Properties() const { return properties_; }

  private:
    void FillProperties();

    ElementPtr element_;
    QTableWidget* properties_ = nullptr;
};

// The value of one property as text.
QString PropertyValueText(GObject* object, GParamSpec* property);

}  // namespace zel::media::gst
