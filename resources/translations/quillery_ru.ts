<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BackupQuestion</name>
    <message>
        <location filename="../../src/document/BackupQuestion.cpp" line="38"/>
        <source>A save of %1 was cut short, and a copy of the file from before it is kept.

Saving now replaces the file with the text here and deletes that copy. Save anyway?</source>
        <translation>Сохранение %1 было прервано, и копия файла, какой он был до него, сохранена.

Сохранение сейчас заменит файл текстом отсюда и удалит эту копию. Всё равно сохранить?</translation>
    </message>
    <message>
        <location filename="../../src/document/BackupQuestion.cpp" line="42"/>
        <source>Possible data loss</source>
        <translation>Возможна потеря данных</translation>
    </message>
    <message>
        <location filename="../../src/document/BackupQuestion.cpp" line="50"/>
        <source>This is %1 as a save that was cut short left it; a copy of the file from before that save is kept. Open it again to put the copy back.</source>
        <translation>Это %1 в том виде, в каком его оставило прерванное сохранение; копия файла до этого сохранения хранится. Откройте его снова, чтобы вернуть копию.</translation>
    </message>
</context>
<context>
    <name>EFileError</name>
    <message>
        <location filename="../../src/file/ReadOpen.cpp" line="23"/>
        <source>Not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="24"/>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="25"/>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="26"/>
        <source>Put the caret on line &lt;n&gt; after opening.</source>
        <translation>Поставить курсор в строку &lt;n&gt; после открытия.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="26"/>
        <location filename="../../src/platform/ProgramOptions.cpp" line="27"/>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="27"/>
        <source>Put the caret in column &lt;n&gt; after opening.</source>
        <translation>Поставить курсор в столбец &lt;n&gt; после открытия.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="29"/>
        <source>Read the document in code page &lt;name&gt; (see --list-encodings).</source>
        <translation>Читать документ в кодировке &lt;имя&gt; (см. --list-encodings).</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="29"/>
        <location filename="../../src/platform/ProgramOptions.cpp" line="35"/>
        <source>name</source>
        <translation>имя</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="30"/>
        <source>List the code page names and exit.</source>
        <translation>Перечислить имена кодировок и выйти.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="32"/>
        <source>Print for each file the code page the editor would read it in, and why; no window.</source>
        <translation>Вывести для каждого файла кодировку, в которой его прочтёт редактор, и почему; без окна.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="34"/>
        <source>Write each file in code page &lt;name&gt;, read as the editor would read it; no window.</source>
        <translation>Записать каждый файл в кодировке &lt;имя&gt;, прочитав его так, как прочтёт редактор; без окна.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="36"/>
        <source>With --convert-to: repair garbled text first.</source>
        <translation>С --convert-to: сначала исправить испорченный текст.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="37"/>
        <source>With --convert-to: write the files into folder &lt;dir&gt;, under their names.</source>
        <translation>С --convert-to: записать файлы в папку &lt;папка&gt; под их именами.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="38"/>
        <source>dir</source>
        <translation>папка</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="39"/>
        <source>With --convert-to: write each file over itself, safely.</source>
        <translation>С --convert-to: надёжно записать каждый файл поверх него самого.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="42"/>
        <source>Quillery, a plain-text editor for Cyrillic text.</source>
        <translation>Quillery, редактор простого текста на кириллице.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="46"/>
        <source>Put the caret on that line (and column) after opening.</source>
        <translation>Поставить курсор в эту строку (и столбец) после открытия.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="48"/>
        <source>document</source>
        <translation>документ</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="48"/>
        <source>The file to open; after &quot;--&quot; any name is a file.</source>
        <translation>Файл, который открыть; после «--» любое имя — файл.</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="101"/>
        <source>--detect and --convert-to cannot be given together</source>
        <translation>--detect и --convert-to нельзя задать вместе</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="106"/>
        <source>--%1 goes with --convert-to</source>
        <translation>--%1 задаётся только вместе с --convert-to</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="110"/>
        <source>Invalid line number: %1</source>
        <translation>Неверный номер строки: %1</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="112"/>
        <source>Invalid column number: %1</source>
        <translation>Неверный номер столбца: %1</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="116"/>
        <location filename="../../src/platform/ProgramOptions.cpp" line="136"/>
        <source>Unknown code page: %1 (quillery --list-encodings lists them)</source>
        <translation>Неизвестная кодировка: %1 (их список: quillery --list-encodings)</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="122"/>
        <source>--line and --column open a document; they do not go with --%1</source>
        <translation>--line и --column относятся к открытию документа; с --%1 их не задают</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="126"/>
        <source>No file named</source>
        <translation>Не назван ни один файл</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="129"/>
        <source>--encoding does not go with --detect</source>
        <translation>--encoding не задаётся вместе с --detect</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="142"/>
        <source>--convert-to needs one of --output DIR and --in-place</source>
        <translation>--convert-to требует одного из --output ПАПКА и --in-place</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="144"/>
        <source>--output needs a folder</source>
        <translation>--output требует папку</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="157"/>
        <source>Invalid position: %1</source>
        <translation>Недопустимая позиция: %1</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="205"/>
        <source>Examples:
  quillery --detect *.txt
      one line a file: its name, the code page it would open in, and why
  quillery --convert-to utf-8 --repair --output converted old/*.txt
      every file of the folder old, repaired where garbled, in UTF-8 into converted
  quillery --convert-to koi8-r --in-place letter.txt
</source>
        <translation>Примеры:
  quillery --detect *.txt
      по строке на файл: его имя, кодировка, в которой он откроется, и почему
  quillery --convert-to utf-8 --repair --output converted old/*.txt
      все файлы папки old, исправленные там, где испорчены, в UTF-8 в папку converted
  quillery --convert-to koi8-r --in-place letter.txt
</translation>
    </message>
    <message>
        <location filename="../../src/platform/ProgramOptions.cpp" line="218"/>
        <source>Usage: quillery [options] [+LINE[:COLUMN]] [--] [document], quillery --detect FILE..., quillery --convert-to NAME [--repair] [--encoding NAME] (--output DIR | --in-place) FILE...; quillery --help lists the options.</source>
        <translation>Использование: quillery [параметры] [+СТРОКА[:СТОЛБЕЦ]] [--] [документ], quillery --detect ФАЙЛ..., quillery --convert-to ИМЯ [--repair] [--encoding ИМЯ] (--output ПАПКА | --in-place) ФАЙЛ...; quillery --help перечисляет параметры.</translation>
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
        <location filename="../../src/about/AboutForm.cpp" line="77"/>
        <source>All rights reserved.</source>
        <translation>Все права защищены.</translation>
    </message>
    <message>
        <location filename="../../src/about/AboutForm.cpp" line="85"/>
        <source>Free software, MIT licence</source>
        <translation>Свободное ПО, лицензия MIT</translation>
    </message>
    <message>
        <location filename="../../src/about/AboutForm.cpp" line="89"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>TDocumentRecovery</name>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="71"/>
        <source>A recovery journal that could not be read was moved to %1.</source>
        <translation>Журнал восстановления, который не удалось прочитать, перемещён в %1.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="120"/>
        <source>Recovery journals that are not plainly yours (another user&apos;s, open to others, or a link) were left alone: %1.</source>
        <translation>Журналы восстановления, которые явно не ваши (другого пользователя, открытые для других или ссылки), оставлены как есть: %1.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="197"/>
        <source>%1 was deleted or moved by another program after it was opened or last saved here.

Save the text here as %1 again?</source>
        <translation>Файл %1 удалён или перемещён другой программой после того, как его открыли или в последний раз сохранили здесь.

Сохранить этот текст снова как %1?</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="199"/>
        <source>%1 was changed by another program after it was opened or last saved here. Saving now replaces those changes with the text here, and they are lost.

Save anyway?</source>
        <translation>Файл %1 изменён другой программой после того, как его открыли или в последний раз сохранили здесь. Если сохранить сейчас, текст отсюда заменит эти изменения и они будут потеряны.

Всё равно сохранить?</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="192"/>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="201"/>
        <source>Possible data loss</source>
        <translation>Возможна потеря данных</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="138"/>
        <source>Unsaved changes are not being kept for recovery: %1 cannot be written. If the editor ends unexpectedly, what was typed since the last save is lost. Saving keeps it.</source>
        <translation>Несохранённые изменения не сохраняются для восстановления: в %1 нельзя записать. Если редактор неожиданно завершится, всё набранное после последнего сохранения будет потеряно. Сохраните документ, чтобы сберечь его.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="189"/>
        <source>%1 is no longer the file that was opened here: a link to another file has taken its place. Nothing was saved; use Save As to choose where the text goes.</source>
        <translation>%1 — больше не тот файл, который был открыт здесь: его место заняла ссылка на другой файл. Ничего не сохранено; выберите, куда сохранить текст, командой «Сохранить как».</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="223"/>
        <source>An untitled document has unsaved changes from a session that ended unexpectedly, at %1.</source>
        <translation>В безымянном документе остались несохранённые изменения из сеанса, который неожиданно прервался (%1).</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="226"/>
        <source>This document has unsaved changes from a session that ended unexpectedly, at %1.</source>
        <translation>В этом документе остались несохранённые изменения из сеанса, который неожиданно прервался (%1).</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="228"/>
        <source>%1 has unsaved changes from a session that ended unexpectedly, at %2.</source>
        <translation>В файле %1 остались несохранённые изменения из сеанса, который неожиданно прервался (%2).</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="254"/>
        <source>&amp;Restore</source>
        <translation>&amp;Восстановить</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="254"/>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="298"/>
        <source>&amp;Discard</source>
        <translation>&amp;Отбросить</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="271"/>
        <source>The unsaved changes could not be read; their journal was moved to %1.</source>
        <translation>Несохранённые изменения прочитать не удалось; их журнал перемещён в %1.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="293"/>
        <source>The unsaved changes to %1 from %2 cannot be restored: the file changed on disk after they were made.</source>
        <translation>Несохранённые изменения файла %1 (%2) восстановить нельзя: файл на диске изменился после того, как они были сделаны.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="307"/>
        <source>The unsaved changes could not be restored: their journal does not fit the text. It was moved to %1.</source>
        <translation>Несохранённые изменения восстановить не удалось: их журнал не соответствует тексту. Журнал перемещён в %1.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="323"/>
        <source>%1 changed on disk after the session that ended, so its unsaved text was restored here as a new untitled document.</source>
        <translation>Файл %1 изменился на диске после прерванного сеанса, поэтому его несохранённый текст восстановлен здесь как новый безымянный документ.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="327"/>
        <source>The end of the unsaved changes to %1 was damaged and could not be read: what came before it was restored, the last changes made are lost.</source>
        <translation>Конец несохранённых изменений %1 повреждён и не может быть прочитан: всё, что было до него, восстановлено, последние изменения потеряны.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="361"/>
        <source>%1 was deleted or moved by another program; Save writes the text there again.</source>
        <translation>Файл %1 удалён или перемещён другой программой; команда «Сохранить» снова запишет текст туда.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="364"/>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="370"/>
        <source>&amp;Keep this text</source>
        <translation>&amp;Оставить этот текст</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="370"/>
        <source>%1 was changed by another program.</source>
        <translation>Файл %1 изменён другой программой.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="370"/>
        <source>&amp;Reload</source>
        <translation>Прочитать &amp;заново</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="377"/>
        <source>Reload %1 from the disk? The changes made here are lost.</source>
        <translation>Прочитать %1 с диска заново? Изменения, сделанные здесь, будут потеряны.</translation>
    </message>
    <message>
        <location filename="../../src/recovery/DocumentRecovery.cpp" line="378"/>
        <source>Reload</source>
        <translation>Прочитать заново</translation>
    </message>
</context>
<context>
    <name>TDocumentSession</name>
    <message>
        <location filename="../../src/document/DocumentSession.cpp" line="52"/>
        <source>Text Files (*.txt)|*.txt|Language Files (*.lng)|*.lng|All Files (*.*)|*.*</source>
        <translation>Текстовые файлы (*.txt)|*.txt|Языковые файлы (*.lng)|*.lng|Все файлы (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="62"/>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="62"/>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="65"/>
        <source>Match &amp;whole word only</source>
        <translation>Только слово &amp;целиком</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="66"/>
        <source>Match &amp;case</source>
        <translation>С учетом &amp;регистра</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="67"/>
        <source>Wra&amp;p around</source>
        <translation>По &amp;кругу</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="68"/>
        <source>&amp;Find Next</source>
        <translation>&amp;Найти далее</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="69"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="77"/>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Что:</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="82"/>
        <source>Re&amp;place with:</source>
        <translation>Ч&amp;ем:</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="94"/>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <location filename="../../src/platform/FindReplaceDialog.cpp" line="95"/>
        <source>Replace &amp;All</source>
        <translation>Заменить &amp;все</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../../src/shell/SpellCommands.cpp" line="41"/>
        <source>No spelling dictionary is installed (hunspell-ru, hunspell-en-us)</source>
        <translation>Не установлен ни один словарь для проверки орфографии (hunspell-ru, hunspell-en-us)</translation>
    </message>
</context>
<context>
    <name>TGoForm</name>
    <message>
        <location filename="../../src/search/GoToForm.cpp" line="48"/>
        <source>Go to position</source>
        <translation>Переход к позиции</translation>
    </message>
    <message>
        <location filename="../../src/search/GoToForm.cpp" line="54"/>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <location filename="../../src/search/GoToForm.cpp" line="55"/>
        <source>Symbol</source>
        <translation>Символ</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <location filename="../../src/lang/Language.cpp" line="56"/>
        <source>Language Files (*.lng)|*.lng|All Files (*.*)|*.*</source>
        <translation>Языковые файлы (*.lng)|*.lng|Все файлы (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>TPSForm</name>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="87"/>
        <source>Page setup</source>
        <translation>Параметры страницы</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="100"/>
        <source>Top margin</source>
        <translation>Верхнее поле</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="104"/>
        <source>Bottom margin</source>
        <translation>Нижнее поле</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="108"/>
        <source>Right</source>
        <translation>Правое</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="109"/>
        <source>Left</source>
        <translation>Левое</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="110"/>
        <location filename="../../src/print/PageSetupForm.cpp" line="111"/>
        <location filename="../../src/print/PageSetupForm.cpp" line="112"/>
        <location filename="../../src/print/PageSetupForm.cpp" line="113"/>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <location filename="../../src/print/PageSetupForm.cpp" line="127"/>
        <source>Page...</source>
        <translation>Страница...</translation>
    </message>
</context>
<context>
    <name>TPrinterSetupDialog</name>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="32"/>
        <source>Printer setup</source>
        <translation>Настройка принтера</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="42"/>
        <source>(no printer)</source>
        <translation>(нет принтера)</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="57"/>
        <source>&amp;Portrait</source>
        <translation>&amp;Книжная</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="58"/>
        <source>&amp;Landscape</source>
        <translation>&amp;Альбомная</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="60"/>
        <source>Orientation</source>
        <translation>Ориентация</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="67"/>
        <source>P&amp;rinter:</source>
        <translation>П&amp;ринтер:</translation>
    </message>
    <message>
        <location filename="../../src/platform/PrinterSetupDialog.cpp" line="68"/>
        <source>Paper &amp;size:</source>
        <translation>&amp;Размер бумаги:</translation>
    </message>
</context>
<context>
    <name>TPrinting</name>
    <message>
        <location filename="../../src/print/Printing.cpp" line="109"/>
        <source>Can not print: the printer is not available.</source>
        <translation>Не удаётся напечатать: принтер недоступен.</translation>
    </message>
    <message>
        <location filename="../../src/print/Printing.cpp" line="112"/>
        <source>Can not print all of the text: a line does not fit between the margins.</source>
        <translation>Не удаётся напечатать весь текст: строка не помещается между полями.</translation>
    </message>
    <message>
        <location filename="../../src/print/Printing.cpp" line="116"/>
        <source>Printing failed.</source>
        <translation>Не удалось напечатать.</translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="122"/>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="123"/>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="124"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../../src/platform/Dialogs.cpp" line="140"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location filename="../../src/platform/FontDialogColour.cpp" line="48"/>
        <source>&amp;Colour...</source>
        <translation>&amp;Цвет...</translation>
    </message>
</context>
</TS>
