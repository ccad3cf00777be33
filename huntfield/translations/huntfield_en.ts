<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>SoundServerOutput</name>
    <message>
        <source>звуковой сервер найден; теперь звуки слышны</source>
        <translation>found the sound server; the cues sound from now on</translation>
    </message>
    <message>
        <source>звуковой сервер пропал; звуков не будет, пока он не вернётся</source>
        <translation>the sound server has gone; the cues are silent until it is back</translation>
    </message>
    <message>
        <source>звукового сервера нет; звуков не будет, пока он не запустится</source>
        <translation>no sound server; the cues are silent until one starts</translation>
    </message>
</context>
<context>
    <name>huntfield::BoardPanel</name>
    <message>
        <source>закрыта</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>отмечена пустой</source>
        <translation>marked empty</translation>
    </message>
    <message>
        <source>сокровище</source>
        <translation>treasure</translation>
    </message>
    <message>
        <source>открыта</source>
        <translation>open</translation>
    </message>
    <message>
        <source>, число %1</source>
        <translation>, number %1</translation>
    </message>
</context>
<context>
    <name>huntfield::CellWidget</name>
    <message>
        <source>Столбец %1, строка %2</source>
        <translation>Column %1, row %2</translation>
    </message>
</context>
<context>
    <name>huntfield::Game</name>
    <message>
        <source>Вы нашли все клады! (%1)</source>
        <translation>You have found all the treasures! (%1)</translation>
    </message>
    <message>
        <source>Время вышло!</source>
        <translation>Time is up!</translation>
    </message>
    <message>
        <source>Игра остановлена!</source>
        <translation>Game stopped!</translation>
    </message>
    <message>
        <source>ЗЛАТОХОД 2007</source>
        <translation>ZLATOKHOD 2007</translation>
    </message>
</context>
<context>
    <name>huntfield::GameAccessibility</name>
    <message>
        <source>Отметить пустой</source>
        <translation>Mark empty</translation>
    </message>
    <message>
        <source>Принять</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Игровое поле %1 x %2</source>
        <translation>Game board %1 x %2</translation>
    </message>
    <message>
        <source>Столбец %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>huntfield::GameWindow</name>
    <message>
        <source>  Златоход 2007.0</source>
        <translation>  Zlatokhod 2007.0</translation>
    </message>
    <message>
        <source>Start New Game Actual W x H (F2)</source>
        <translation>Start New Game Actual W x H (F2)</translation>
    </message>
    <message>
        <source>Generate New Puzzle Any W x H (F3)</source>
        <translation>Generate New Puzzle Any W x H (F3)</translation>
    </message>
    <message>
        <source>Num Treasures (F4)</source>
        <translation>Num Treasures (F4)</translation>
    </message>
    <message>
        <source>Подсказки вкл/откл (H)</source>
        <translation>Hints on/off (H)</translation>
    </message>
    <message>
        <source>Help (F1)</source>
        <translation>Help (F1)</translation>
    </message>
    <message>
        <source>Остановить игру (F8)</source>
        <translation>Stop Game (F8)</translation>
    </message>
    <message>
        <source>EXIT (Ctrl+Q)</source>
        <translation>EXIT (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Размер поля</source>
        <translation>Board size</translation>
    </message>
    <message>
        <source>Число кладов</source>
        <translation>Number of treasures</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Остановить игру</source>
        <translation>Stop game</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Ход %1</source>
        <translation>Try %1</translation>
    </message>
    <message>
        <source>Спрятано кладов:  1</source>
        <translation>Treasures hidden:  1</translation>
    </message>
    <message>
        <source>Найдено кладов:  0</source>
        <translation>Treasures found:  0</translation>
    </message>
    <message>
        <source>Осталось найти:  1</source>
        <translation>Left to find:  1</translation>
    </message>
    <message>
        <source>Спрятано кладов: %1</source>
        <translation>Treasures hidden: %1</translation>
    </message>
    <message>
        <source>Найдено кладов: %1</source>
        <translation>Treasures found: %1</translation>
    </message>
    <message>
        <source>Осталось найти: %1</source>
        <translation>Left to find: %1</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Подсказки: включены</source>
        <translation>Hints: on</translation>
    </message>
    <message>
        <source>Подсказки: выключены</source>
        <translation>Hints: off</translation>
    </message>
    <message>
        <source>Файл справки не найден:
%1</source>
        <translation>Help file not found:
%1</translation>
    </message>
    <message>
        <source>Златоход - справка</source>
        <translation>Zlatokhod - help</translation>
    </message>
    <message>
        <source>Подсказка отметила пустыми: %1</source>
        <translation>Hints marked empty: %1</translation>
    </message>
    <message>
        <source>Пауза

Чтобы продолжить игру,
нажмите Pause или P (русская З)</source>
        <translation>Pause

To resume the game,
press Pause or P (on any keyboard layout)</translation>
    </message>
</context>
<context>
    <name>huntfield::TreasureChooser</name>
    <message>
        <source>  Выберите число кладов на поле</source>
        <translation>  Choose the number of treasures on the board</translation>
    </message>
    <message>
        <source> CLOSE</source>
        <translation> CLOSE</translation>
    </message>
    <message>
        <source>Выберите число кладов на поле</source>
        <translation>Choose the number of treasures on the board</translation>
    </message>
    <message>
        <source>Число кладов</source>
        <translation>Number of treasures</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Златоход, логическая игра: найдите клады, спрятанные на квадратном поле,
не дольше чем за 60 минут.</source>
        <translation>Zlatokhod, a logic game: find the treasures hidden on a square board
within 60 minutes.</translation>
    </message>
</context>
</TS>
