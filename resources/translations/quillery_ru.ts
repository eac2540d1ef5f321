<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ProgramOptions</name>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="23"/>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="24"/>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="25"/>
        <source>Put the caret on line &lt;n&gt; after opening.</source>
        <translation>Поставить курсор в строку &lt;n&gt; после открытия.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="25"/>
        <location filename="../../src/platform/ProgramOptions.cpp" line="26"/>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="26"/>
        <source>Put the caret in column &lt;n&gt; after opening.</source>
        <translation>Поставить курсор в столбец &lt;n&gt; после открытия.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="28"/>
        <source>Read the document in code page &lt;name&gt; (see --list-encodings).</source>
        <translation>Читать документ в кодировке &lt;имя&gt; (см. --list-encodings).</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="28"/>
        <source>name</source>
        <translation>имя</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="29"/>
        <source>List the code page names and exit.</source>
        <translation>Перечислить имена кодировок и выйти.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="32"/>
        <source>Quillery, a plain-text editor for Cyrillic text.</source>
        <translation>Quillery, редактор простого текста на кириллице.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="36"/>
        <source>Put the caret on that line (and column) after opening.</source>
        <translation>Поставить курсор в эту строку (и столбец) после открытия.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="38"/>
        <source>document</source>
        <translation>документ</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="38"/>
        <source>The file to open; after &quot;--&quot; any name is a file.</source>
        <translation>Файл, который открыть; после «--» любое имя — файл.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="92"/>
        <source>Invalid line number: %1</source>
        <translation>Неверный номер строки: %1</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="94"/>
        <source>Invalid column number: %1</source>
        <translation>Неверный номер столбца: %1</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="98"/>
        <source>Unknown code page: %1 (quillery --list-encodings lists them)</source>
        <translation>Неизвестная кодировка: %1 (их список: quillery --list-encodings)</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="149"/>
        <source>Usage: quillery [options] [+LINE[:COLUMN]] [--] [document]; quillery --help lists the options.</source>
        <translation>Запуск: quillery [параметры] [+СТРОКА[:СТОЛБЕЦ]] [--] [документ]; параметры перечисляет quillery --help.</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message numerus="yes">
        <location filename="../../src/document/StatusText.cpp" line="24"/>
        <source>%1 bytes</source>
        <comment>size of the text in the status bar</comment>
        <translation>
            <numerusform>%1 байт</numerusform>
            <numerusform>%1 байта</numerusform>
            <numerusform>%1 байт</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <location filename="../../src/about/AboutForm.cpp" line="74"/>
        <source>All rights reserved.</source>
        <translation>Все права защищены.</translation>
    </message>
    <message>
        <location filename="../../src/about/AboutForm.cpp" line="82"/>
        <source>Free software, MIT licence</source>
        <translation>Свободное ПО, лицензия MIT</translation>
    </message>
    <message>
        <location filename="../../src/about/AboutForm.cpp" line="86"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>TDocumentSession</name>
    <message>
        <source>Text Files (*.txt)|*.txt|Language Files (*.lng)|*.lng|All Files (*.*)|*.*</source>
        <translation>Текстовые файлы (*.txt)|*.txt|Языковые файлы (*.lng)|*.lng|Все файлы (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="59"/>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="59"/>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="62"/>
        <source>Match &amp;whole word only</source>
        <translation>Только слово &amp;целиком</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="63"/>
        <source>Match &amp;case</source>
        <translation>С учетом &amp;регистра</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="64"/>
        <source>&amp;Find Next</source>
        <translation>&amp;Найти далее</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="65"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="73"/>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Что:</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="78"/>
        <source>Re&amp;place with:</source>
        <translation>Ч&amp;ем:</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="89"/>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="90"/>
        <source>Replace &amp;All</source>
        <translation>Заменить &amp;все</translation>
    </message>
</context>
<context>
    <name>TGoForm</name>
    <message>
        <location filename="../../src/search/GoToForm.cpp" line="44"/>
        <source>Go to position</source>
        <translation>Переход к позиции</translation>
    </message>
    <message>
        <location filename="../../src/search/GoToForm.cpp" line="50"/>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <location filename="../../src/search/GoToForm.cpp" line="51"/>
        <source>Symbol</source>
        <translation>Символ</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <location filename="../../src/lang/Language.cpp" line="55"/>
        <source>Language Files (*.lng)|*.lng|All Files (*.*)|*.*</source>
        <translation>Языковые файлы (*.lng)|*.lng|Все файлы (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>TPSForm</name>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="83"/>
        <source>Page setup</source>
        <translation>Параметры страницы</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="96"/>
        <source>Top margin</source>
        <translation>Верхнее поле</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="100"/>
        <source>Bottom margin</source>
        <translation>Нижнее поле</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="104"/>
        <source>Right</source>
        <translation>Правое</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="105"/>
        <source>Left</source>
        <translation>Левое</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="106"/>
        <location filename="../../src/print/PageSetupForm.cpp" line="107"/>
        <location filename="../../src/print/PageSetupForm.cpp" line="108"/>
        <location filename="../../src/print/PageSetupForm.cpp" line="109"/>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="123"/>
        <source>Page...</source>
        <translation>Страница...</translation>
    </message>
</context>
<context>
    <name>TPrinterSetupDialog</name>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="29"/>
        <source>Printer setup</source>
        <translation>Настройка принтера</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="39"/>
        <source>(no printer)</source>
        <translation>(нет принтера)</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="54"/>
        <source>&amp;Portrait</source>
        <translation>&amp;Книжная</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="55"/>
        <source>&amp;Landscape</source>
        <translation>&amp;Альбомная</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="57"/>
        <source>Orientation</source>
        <translation>Ориентация</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="64"/>
        <source>P&amp;rinter:</source>
        <translation>П&amp;ринтер:</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="65"/>
        <source>Paper &amp;size:</source>
        <translation>&amp;Размер бумаги:</translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="94"/>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="95"/>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="96"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="112"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
</TS>
