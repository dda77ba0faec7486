#pragma once
// CGetServerIP, dialog 129 "服务器IP": the server address for the next
// connection try (edit 1000, at most 15 characters). It presses OK by itself
// after 3 s, so that an unattended terminal keeps retrying.

#include <QDialog>

#include <string>

class QLineEdit;

class CGetServerIP : public QDialog {
 public:
  explicit CGetServerIP(const std::string& address, QWidget* parent = nullptr);
  // Runs the dialog: true with the edited address in `address` on OK, false on Cancel.
  bool Ask(std::string& address);

 private:
  QLineEdit* m_edit;
};
