/*
 * Builds a window showing a snapshot of one element: rows of facts above a two-column table of its
 * readable properties. The constructor takes its own reference to the element and lays out the
 * widgets, FillProperties walks the class's property list once, and PropertyValueText turns each
 * value into text. Nothing refreshes the table afterwards, so later changes of the element do not
 * show.
 */
#include "player/engine/gst/GstPropertyDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "player/engine/gst/GstFilters.h"

namespace zel::media::gst {

// Takes an extra reference because element_ gives one up when the dialog is destroyed; the
// caller's own reference stays untouched.
GstPropertyDialog::GstPropertyDialog(GstElement* element, const QString& name, QWidget* owner)
    : QDialog(owner), element_(GST_ELEMENT(gst_object_ref(element))) {
    setObjectName(QStringLiteral("GstPropertyDialog"));
    // Closing deletes the dialog, which releases the element, so create it with new and keep no
    // plain pointer past its closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QCoreApplication::translate("GstPropertyDialog", "%1 Properties").arg(name));

    auto* facts = new QFormLayout;
    auto addFact = [&](const QString& label, const QString& value, const char* objectName) {
        auto* text = new QLabel(value);
        text->setObjectName(QString::fromLatin1(objectName));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setWordWrap(true);
        facts->addRow(label, text);
    };
    addFact(QCoreApplication::translate("GstPropertyDialog", "Name:"), name, "lblName");
    addFact(QCoreApplication::translate("GstPropertyDialog", "Class:"),
            ElementMetadata(element, GST_ELEMENT_METADATA_KLASS), "lblClass");
    addFact(QCoreApplication::translate("GstPropertyDialog", "Description:"),
            ElementMetadata(element, GST_ELEMENT_METADATA_DESCRIPTION), "lblDescription");

    properties_ = new QTableWidget(0, 2);
    properties_->setObjectName(QStringLiteral("tblProperties"));
    properties_->setHorizontalHeaderLabels(
        {QCoreApplication::translate("GstPropertyDialog", "Property"),
         QCoreApplication::translate("GstPropertyDialog", "Value")});
    properties_->horizontalHeader()->setStretchLastSection(true);
    properties_->verticalHeader()->hide();
    properties_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Appends to properties_, so the table must exist by now.
    FillProperties();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(facts);
    layout->addWidget(properties_);
    layout->addWidget(buttons);
    resize(480, 400);
}

void GstPropertyDialog::FillProperties() {
    GObject* object = G_OBJECT(element_.get());
    guint count = 0;
    GParamSpec** params = g_object_class_list_properties(G_OBJECT_GET_CLASS(object), &count);
    for (guint i = 0; i < count; ++i) {
        GParamSpec* param = params[i];
        if (!(param->flags & G_PARAM_READABLE)) continue;
        // Rows are counted apart from i, since skipped properties leave no gap: with the second of
        // three unreadable, the third (i = 2) lands in row 1.
        const int row = properties_->rowCount();
        properties_->insertRow(row);
        properties_->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(param->name)));
        properties_->setItem(row, 1, new QTableWidgetItem(PropertyValueText(object, param)));
    }
    // Only the array is ours to free; the GParamSpecs in it belong to the class.
    g_free(params);
    properties_->resizeColumnToContents(0);
}

QString PropertyValueText(GObject* object, GParamSpec* property) {
    const GType type = G_PARAM_SPEC_VALUE_TYPE(property);
    GValue value = G_VALUE_INIT;
    g_value_init(&value, type);
    g_object_get_property(object, property->name, &value);
    QString text;
    // Objects and strings are tested first because G_TYPE_OBJECT and G_TYPE_STRING count as
    // fundamental too and would otherwise be serialised below.
    if (G_VALUE_HOLDS_OBJECT(&value)) {
        GObject* held = G_OBJECT(g_value_get_object(&value));
        text = !held                 ? QCoreApplication::translate("GstPropertyDialog", "(none)")
               : GST_IS_OBJECT(held) ? QString::fromUtf8(GST_OBJECT_NAME(held))
                                     : QString::fromUtf8(G_OBJECT_TYPE_NAME(held));
    } else if (G_VALUE_HOLDS_STRING(&value)) {
        // Read directly, since serialising can add quotes and escapes; a null string gives an
        // empty text.
        text = QString::fromUtf8(g_value_get_string(&value));
    } else if (G_VALUE_HOLDS(&value, GST_TYPE_CAPS) || G_VALUE_HOLDS(&value, GST_TYPE_STRUCTURE) ||
               G_TYPE_IS_FUNDAMENTAL(type) || G_TYPE_IS_ENUM(type) || G_TYPE_IS_FLAGS(type) ||
               G_VALUE_HOLDS(&value, GST_TYPE_FRACTION)) {
        text = TakeGString(gst_value_serialize(&value));
    } else {
        // Buffers, samples and other boxed values: their type says enough.
        text = QStringLiteral("(%1)").arg(QString::fromUtf8(g_type_name(type)));
    }
    // Releases what the value holds, including the object or string borrowed above, so text must
    // be complete before this.
    g_value_unset(&value);
    return text;
}

}  // namespace zel::media::gst
