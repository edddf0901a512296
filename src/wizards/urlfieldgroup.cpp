#include "wizards/urlfieldgroup.h"

#include "authoring/linklist.h"
#include "platform/dialogs.h"
#include "platform/fieldwidgets.h"
#include "platform/services.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopedValueRollback>

UrlFieldGroup::UrlFieldGroup(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    m_scheme = FieldWidgets::editableComboBox(setup.schemeName, setup.schemes, {}, this);
    m_scheme->setMinimumContentsLength(7);
    m_scheme->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    m_url = FieldWidgets::editableComboBox(setup.urlName, {}, {}, this);
    m_url->setMinimumContentsLength(24);
    m_url->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_url->lineEdit()->installEventFilter(this);
    // All entries are one line of one font: the open list need not measure each of them.
    if (auto *list = qobject_cast<QListView *>(m_url->view()))
        list->setUniformItemSizes(true);

    m_file = FieldWidgets::ellipsisButton(setup.fileName, this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_scheme);
    row->addWidget(m_url, 1);
    row->addWidget(m_file);

    // Only a pick from the list loads links; typing a scheme does not.
    FieldWidgets::onPick(m_scheme, this,
                         [this](int index) { loadLinks(m_scheme->itemText(index)); });
    if (setup.completeWhileTyping) {
        connect(m_url, &QComboBox::editTextChanged, this, [this](const QString &text) {
            if (!m_settingText)
                UrlControlText(text);
        });
    } else {
        FieldWidgets::onPick(m_url, this,
                             [this](int index) { UrlControlText(m_url->itemText(index)); });
    }
    connect(m_file, &QPushButton::clicked, this, &UrlFieldGroup::pickFile);
}

QString UrlFieldGroup::schemeText() const
{
    return m_scheme->currentText();
}

QString UrlFieldGroup::urlText() const
{
    return m_url->currentText();
}

QString UrlFieldGroup::address() const
{
    return UrlFields::address(schemeText(), urlText());
}

void UrlFieldGroup::setUrlText(const QString &text)
{
    m_url->setEditText(text);
}

QStringList UrlFieldGroup::urlEntries() const
{
    QStringList entries;
    entries.reserve(m_url->count());
    for (int i = 0; i < m_url->count(); ++i)
        entries << m_url->itemText(i);
    return entries;
}

void UrlFieldGroup::UrlControlText(const QString &text)
{
    const std::optional<UrlFields::Completion> c = UrlFields::complete(urlEntries(), text);
    if (!c)
        return;
    // Completing the completed text again gives the same entry, so one pass is enough.
    const QScopedValueRollback guard(m_settingText, true);
    m_url->setCurrentIndex(c->index);
    m_url->setEditText(c->text);
    m_url->lineEdit()->setSelection(c->selStart, c->selLength);
}

void UrlFieldGroup::loadLinks(const QString &scheme)
{
    QString refusal;
    const QStringList entries = LinkList::entriesFor(scheme, &refusal);
    {
        const QScopedValueRollback guard(m_settingText, true);
        m_url->clear();
        m_url->addItems(UrlFields::sorted(entries));
        // Filling an empty box makes its first entry current; the text stays empty instead.
        m_url->setCurrentIndex(-1);
        m_url->setEditText(QString());
    }
    // A list too large to read leaves the box as a missing one does, and says why.
    if (!refusal.isEmpty())
        Services::dialogs().message(window(), refusal, Dialogs::Icon::Warning);
}

void UrlFieldGroup::pickFile()
{
    FileDialogRequest request;
    request.title = m_setup.fileTitle;
    request.filters = UrlFields::dialogFilters(m_setup.filter);
    request.hidePatterns = true;
    const std::optional<FileDialogResult> picked = Services::dialogs().openFile(window(), request);
    if (!picked || picked->path.isEmpty())
        return;
    // An ordinary text change: the completion runs on the path as on typed text.
    setUrlText(UrlFields::fileUrl(picked->path));
    emit fileChosen(picked->path);
}

bool UrlFieldGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_url->lineEdit() && event->type() == QEvent::KeyPress) {
        emit urlKeyPressed();
        const auto *key = static_cast<QKeyEvent *>(event);
        // Backspace alone only removes the completed tail, which the completion puts back.
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::ControlModifier) {
            m_url->setEditText(QString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
