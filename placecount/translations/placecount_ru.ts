<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>placecount::ChartFigures</name>
    <message numerus="yes">
        <source>%1 кладов</source>
        <translation>
            <numerusform>%1 клад</numerusform>
            <numerusform>%1 клада</numerusform>
            <numerusform>%1 кладов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>placecount::CountLabel</name>
    <message numerus="yes">
        <source> (%n цифр)</source>
        <translation>
            <numerusform> (%n цифра)</numerusform>
            <numerusform> (%n цифры)</numerusform>
            <numerusform> (%n цифр)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>placecount::CounterAccessibility</name>
    <message numerus="yes">
        <source>В журнале %1 строк</source>
        <translation>
            <numerusform>В журнале %1 строка</numerusform>
            <numerusform>В журнале %1 строки</numerusform>
            <numerusform>В журнале %1 строк</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>placecount::Progress</name>
    <message numerus="yes">
        <source>%1 лет</source>
        <translation>
            <numerusform>%1 год</numerusform>
            <numerusform>%1 года</numerusform>
            <numerusform>%1 лет</numerusform>
        </translation>
    </message>
</context>
</TS>
