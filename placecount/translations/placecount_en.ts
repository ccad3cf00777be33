<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>main</name>
    <message>
        <source>Перебирает все размещения k кладов на поле n x n и считает их число,
перебором и по формуле.
Ctrl+G расширяет окно: справа график числа размещений по числу кладов
и времени перебора каждого на этом компьютере.</source>
        <translation>Lists every placement of k treasures on an n x n field and counts them,
by enumeration and by formula.
Ctrl+G widens the window: on the right, a chart of the placements by number of
treasures and of the time each run takes on this computer.</translation>
    </message>
</context>
<context>
    <name>placecount::ChartFigures</name>
    <message>
        <source>1 нс</source>
        <translation>1 ns</translation>
    </message>
    <message>
        <source>1 мкс</source>
        <translation>1 µs</translation>
    </message>
    <message>
        <source>1 мс</source>
        <translation>1 ms</translation>
    </message>
    <message>
        <source>1 с</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>1 мин</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>1 ч</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>1 сутки</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>1 год</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>1000 лет</source>
        <translation>1000 years</translation>
    </message>
    <message>
        <source>%1 лет</source>
        <translation>%1 years</translation>
    </message>
    <message numerus="yes">
        <source>%1 кладов</source>
        <translation>
            <numerusform>%1 treasure</numerusform>
            <numerusform>%1 treasures</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>placecount::CountChart</name>
    <message>
        <source>меньше секунды</source>
        <translation>under a second</translation>
    </message>
    <message>
        <source>до минуты</source>
        <translation>up to a minute</translation>
    </message>
    <message>
        <source>до часа</source>
        <translation>up to an hour</translation>
    </message>
    <message>
        <source>до суток</source>
        <translation>up to a day</translation>
    </message>
    <message>
        <source>до %1 лет</source>
        <translation>up to %1 years</translation>
    </message>
    <message>
        <source>дольше жизни (%1 лет)</source>
        <translation>beyond a lifetime (%1 years)</translation>
    </message>
    <message>
        <source>Число кладов</source>
        <translation>Number of treasures</translation>
    </message>
    <message>
        <source>Число вариантов</source>
        <translation>Number of placements</translation>
    </message>
    <message>
        <source>Время перебора</source>
        <translation>Run time</translation>
    </message>
    <message>
        <source>время оценивается</source>
        <translation>time being estimated</translation>
    </message>
    <message>
        <source>Время без показа по одному</source>
        <translation>Time without showing one by one</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>placecount::CountLabel</name>
    <message numerus="yes">
        <source> (%n цифр)</source>
        <translation>
            <numerusform> (%n digit)</numerusform>
            <numerusform> (%n digits)</numerusform>
        </translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>placecount::CounterAccessibility</name>
    <message>
        <source>Строка %1 из %2</source>
        <translation>Line %1 of %2</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>клад</source>
        <translation>treasure</translation>
    </message>
    <message>
        <source>вне поля</source>
        <translation>outside the field</translation>
    </message>
    <message>
        <source>Столбец %1, строка %2, %3</source>
        <translation>Column %1, row %2, %3</translation>
    </message>
    <message>
        <source>Столбец %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Row %1</translation>
    </message>
    <message numerus="yes">
        <source>В журнале %1 строк</source>
        <translation>
            <numerusform>The log has %1 line</numerusform>
            <numerusform>The log has %1 lines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>placecount::CounterWindow</name>
    <message>
        <source> Variants</source>
        <translation> Variants</translation>
    </message>
    <message>
        <source>Разместить клады</source>
        <translation>Place treasures</translation>
    </message>
    <message>
        <source>Число вариантов</source>
        <translation>Number of placements</translation>
    </message>
    <message>
        <source>Размеры поля</source>
        <translation>Field size</translation>
    </message>
    <message>
        <source>Число кладов</source>
        <translation>Treasures</translation>
    </message>
    <message>
        <source>Стереть</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Показывать по 1 размещению</source>
        <translation>Show placements one by one</translation>
    </message>
    <message>
        <source>Последнее размещение</source>
        <translation>Last placement</translation>
    </message>
    <message>
        <source>На один клад больше</source>
        <translation>One treasure more</translation>
    </message>
    <message>
        <source>На один клад меньше</source>
        <translation>One treasure fewer</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Число вариантов приближённо</source>
        <translation>Number of placements, approximately</translation>
    </message>
    <message>
        <source>Размещение прервано, записано строк: %1</source>
        <translation>Placement stopped, lines logged: %1</translation>
    </message>
    <message>
        <source>Выделено строк: %1. Скопировать можно не больше %2 строк.</source>
        <translation>Lines selected: %1. At most %2 lines can be copied.</translation>
    </message>
    <message>
        <source>Число вариантов</source>
        <comment>button</comment>
        <translation>Count placements</translation>
    </message>
    <message>
        <source>Число вариантов по числу кладов</source>
        <translation>Placements by number of treasures</translation>
    </message>
    <message>
        <source>Размещений: %1. Без показа по одному: %2</source>
        <translation>Placements: %1. Without showing them one by one: %2</translation>
    </message>
</context>
<context>
    <name>placecount::Enumerator</name>
    <message>
        <source>В журнале нет места для варианта %1: перебор прерван.</source>
        <translation>No room in the log for placement %1: enumeration stopped.</translation>
    </message>
    <message>
        <source>Номера вариантов вышли за 64 бита: перебор прерван.</source>
        <translation>Placement numbers went past 64 bits: enumeration stopped.</translation>
    </message>
    <message>
        <source>Все варианты: </source>
        <translation>All placements: </translation>
    </message>
</context>
<context>
    <name>placecount::LogEntry</name>
    <message>
        <source>Вариант: </source>
        <translation>Placement: </translation>
    </message>
</context>
<context>
    <name>placecount::LogView</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>placecount::Progress</name>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source> мин </source>
        <translation> min </translation>
    </message>
    <message>
        <source> ч </source>
        <translation> h </translation>
    </message>
    <message>
        <source>Размещено %1 из %2</source>
        <translation>Placed %1 of %2</translation>
    </message>
    <message>
        <source>Осталось около </source>
        <translation>Time left: about </translation>
    </message>
    <message>
        <source>Осталось меньше секунды</source>
        <translation>Time left: less than a second</translation>
    </message>
    <message>
        <source> мин</source>
        <translation> min</translation>
    </message>
    <message>
        <source> сут. </source>
        <translation> d </translation>
    </message>
    <message>
        <source> ч</source>
        <translation> h</translation>
    </message>
    <message numerus="yes">
        <source>%1 лет</source>
        <translation>
            <numerusform>%1 year</numerusform>
            <numerusform>%1 years</numerusform>
        </translation>
    </message>
    <message>
        <source>около </source>
        <translation>about </translation>
    </message>
    <message>
        <source>меньше секунды</source>
        <translation>less than a second</translation>
    </message>
</context>
<context>
    <name>placecount::ProgressDialog</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ход перебора</source>
        <translation>Enumeration progress</translation>
    </message>
</context>
</TS>
