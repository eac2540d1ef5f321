<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>StatusText</name>
    <message numerus="yes">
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
        <source>All rights reserved.</source>
        <translation>Все права защищены.</translation>
    </message>
    <message>
        <source>Free software, MIT licence</source>
        <translation>Свободное ПО, лицензия MIT</translation>
    </message>
    <message>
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
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Только слово &amp;целиком</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>С учетом &amp;регистра</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Найти далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Что:</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>Ч&amp;ем:</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>Заменить &amp;все</translation>
    </message>
</context>
<context>
    <name>TGoForm</name>
    <message>
        <source>Go to position</source>
        <translation>Переход к позиции</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Символ</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>Language Files (*.lng)|*.lng|All Files (*.*)|*.*</source>
        <translation>Языковые файлы (*.lng)|*.lng|Все файлы (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>TPSForm</name>
    <message>
        <source>Page setup</source>
        <translation>Параметры страницы</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>Верхнее поле</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>Нижнее поле</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Правое</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Левое</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>Page...</source>
        <translation>Страница...</translation>
    </message>
</context>
<context>
    <name>TPrinterSetupDialog</name>
    <message>
        <source>Printer setup</source>
        <translation>Настройка принтера</translation>
    </message>
    <message>
        <source>(no printer)</source>
        <translation>(нет принтера)</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Книжная</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Альбомная</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ориентация</translation>
    </message>
    <message>
        <source>P&amp;rinter:</source>
        <translation>П&amp;ринтер:</translation>
    </message>
    <message>
        <source>Paper &amp;size:</source>
        <translation>&amp;Размер бумаги:</translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
</TS>
