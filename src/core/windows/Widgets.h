#pragma once
// The Qt controls the windows' headers name, declared once: a header that only holds pointers
// to its controls includes this instead of their Qt headers.
class QAction;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
