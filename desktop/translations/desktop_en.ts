<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>desktop::CommandLine</name>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>лишний аргумент %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>Список параметров: %1 --help</source>
        <translation>For the list of options: %1 --help</translation>
    </message>
    <message>
        <source>Использование: %1 [параметры]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>Параметры:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>показать эту справку и выйти</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>показать версию программы и выйти</source>
        <translation>show the program&apos;s version and exit</translation>
    </message>
    <message>
        <source>Принимаются и общие параметры программ на Qt, например -platform и -display.</source>
        <translation>The common options of Qt programs, such as -platform and -display, are accepted too.</translation>
    </message>
</context>
</TS>
