#include "app/statuspresenter.h"

#include "document/selectionstate.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

StatusPresenter::StatusPresenter(Widgets widgets) : m_w(std::move(widgets)) {}

void StatusPresenter::showSelection(const SelectionState &s)
{
    if (s.fontSize)
        m_w.cboFontSize->setCurrentText(QLocale::system().toString(*s.fontSize));
    if (s.fontName)
        m_w.cboFontFamily->setCurrentText(familyInUse(*s.fontName));
    if (s.color && m_w.setActiveColor)
        m_w.setActiveColor(*s.color);

    if (!s.withFigures)
        return;
    m_w.lblTotalLine->setText(QStringLiteral(" Řádků: %1").arg(s.lines));
    m_w.lblLine->setText(QStringLiteral(" Řádek: %1").arg(s.line));
    m_w.lblChar->setText(QStringLiteral(" Znak: %1").arg(s.column));
    m_w.lblSelect->setText(QStringLiteral(" Výběr: %1").arg(s.selectionLength));
}

QString StatusPresenter::familyInUse(const QString &family)
{
    // A family the system does not have ("Arial CE" of old settings and documents) is drawn
    // in the font the system puts in its place; the box names that one, which it lists.
    if (family != m_askedFamily) {
        m_askedFamily = family;
        m_familyInUse = QFontInfo(QFont(family)).family();
    }
    return m_familyInUse;
}

void StatusPresenter::showModified(bool modified)
{
    m_w.cmdChange->setEnabled(modified);
}

void StatusPresenter::showFileSize(const QString &caption)
{
    m_w.cmdFileSize->setText(caption);
}
