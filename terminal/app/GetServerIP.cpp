#include "terminal/app/GetServerIP.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

CGetServerIP::CGetServerIP(const std::string& address, QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(QString::fromStdString(address), this)) {
  setWindowTitle(QStringLiteral("服务器IP"));
  auto* layout = new QVBoxLayout(this);
  m_edit->setObjectName(QStringLiteral("1000"));
  m_edit->setMaxLength(15);
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool CGetServerIP::Ask(std::string& address) {
  QTimer::singleShot(3000, this, &QDialog::accept);
  if (exec() != QDialog::Accepted)
    return false;
  address = m_edit->text().trimmed().toStdString();
  return true;
}
