<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>acstool</name>
    <message>
        <source>The voices cannot be listed</source>
        <translation>Не удалось перечислить голоса</translation>
    </message>
    <message>
        <source>No voice is installed: neither espeak-ng nor flite is there</source>
        <translation>Не найдено ни одного голоса: не установлены ни espeak-ng, ни flite</translation>
    </message>
    <message>
        <source>No voice is named &quot;%1&quot;: &quot;acstool voices&quot; lists the voices, by GUID, language and name</source>
        <translation>Нет голоса &quot;%1&quot;: голоса с их GUID, языком и названием перечисляет &quot;acstool voices&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a character: %2</source>
        <translation>&quot;%1&quot; не годится в имена персонажа: %2</translation>
    </message>
    <message>
        <source>Writing into &quot;%1&quot;</source>
        <translation>Запись в &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Wrote the character &quot;%1&quot; into &quot;%2&quot;</source>
        <translation>Персонаж &quot;%1&quot; записан в &quot;%2&quot;</translation>
    </message>
    <message>
        <source>→%1 %2%</source>
        <translation>→%1 %2%</translation>
    </message>
    <message>
        <source>exit→%1</source>
        <translation>выход→%1</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>звук</translation>
    </message>
    <message>
        <source>%1 (frames: %2, %3 ms)</source>
        <translation>%1 (кадров: %2, %3 мс)</translation>
    </message>
    <message>
        <source>, returns through %1</source>
        <translation>, возврат через %1</translation>
    </message>
    <message>
        <source>%1 · %2 ms</source>
        <translation>%1 · %2 мс</translation>
    </message>
    <message>
        <source>%1 has no animation &quot;%2&quot;; it has %3</source>
        <translation>В файле %1 нет анимации &quot;%2&quot;; есть: %3</translation>
    </message>
    <message>
        <source>Writing &quot;%1&quot;: %2</source>
        <translation>Запись &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Writing &quot;%1&quot;: the image cannot be written</source>
        <translation>Запись &quot;%1&quot;: изображение не записывается</translation>
    </message>
    <message>
        <source>%1: the frames of &quot;%2&quot; drawn</source>
        <translation>%1: кадры анимации &quot;%2&quot; нарисованы</translation>
    </message>
    <message>
        <source>one argument too many, &quot;%1&quot;: the text is given as one</source>
        <translation>лишний аргумент &quot;%1&quot;: текст передаётся одним аргументом</translation>
    </message>
    <message>
        <source>say needs --voice, --out and the text</source>
        <translation>say нужны --voice, --out и текст</translation>
    </message>
    <message>
        <source>No voice is named &quot;%1&quot;</source>
        <translation>Нет голоса &quot;%1&quot;</translation>
    </message>
    <message>
        <source>NAME FOLDER</source>
        <translation>ИМЯ ПАПКА</translation>
    </message>
    <message>
        <source>write a small working character into a new folder</source>
        <translation>записать в новую папку небольшого готового персонажа</translation>
    </message>
    <message>
        <source>Writes FOLDER, which must be new or empty, with a character.json and the images it names: a rest pose, a blink and six mouth shapes for speech, and an animation for every state. The folder packs as it is. Put your own pictures in place of the images and edit character.json to make the character yours.</source>
        <translation>Записывает в ПАПКУ, новую или пустую, character.json и изображения, которые он называет: позу покоя, моргание и шесть форм рта для речи, и анимацию для каждого состояния. Папка собирается как есть. Замените изображения своими рисунками и поправьте character.json, чтобы персонаж стал вашим.</translation>
    </message>
    <message>
        <source>FOLDER FILE.acs</source>
        <translation>ПАПКА ФАЙЛ.acs</translation>
    </message>
    <message>
        <source>pack a folder with a character.json into a character file</source>
        <translation>собрать персонажа из папки с character.json</translation>
    </message>
    <message>
        <source>Takes FOLDER/character.json and exactly the files it names, checks them and writes FILE.acs. A file that is already there is replaced only by a whole new one.</source>
        <translation>Берёт ПАПКА/character.json и ровно те файлы, которые он называет, проверяет их и записывает ФАЙЛ.acs. Уже существующий файл заменяется только целым новым.</translation>
    </message>
    <message>
        <source>[--force] FILE.acs FOLDER</source>
        <translation>[--force] ФАЙЛ.acs ПАПКА</translation>
    </message>
    <message>
        <source>unpack a character file into a new or empty folder</source>
        <translation>распаковать файл персонажа в новую или пустую папку</translation>
    </message>
    <message>
        <source>Writes every entry of FILE.acs into FOLDER. With --force it writes over what FOLDER holds, replacing files but never writing through a link. Only the archive is checked, so that a character whose manifest is broken can be taken apart and mended.</source>
        <translation>Записывает каждую запись ФАЙЛА.acs в ПАПКУ. С --force пишет поверх того, что в ПАПКЕ есть: заменяет файлы, но никогда не пишет через ссылку. Проверяется только архив, так что персонажа со сломанным манифестом можно разобрать и починить.</translation>
    </message>
    <message>
        <source>FILE.acs</source>
        <translation>ФАЙЛ.acs</translation>
    </message>
    <message>
        <source>show a character&apos;s animations, states and voice</source>
        <translation>показать анимации, состояния и голос персонажа</translation>
    </message>
    <message>
        <source>Prints the name, the size, the voice, the states and the animations of a character, with the frames and the length of each animation.</source>
        <translation>Выводит имя, размер, голос, состояния и анимации персонажа, с числом кадров и длительностью каждой анимации.</translation>
    </message>
    <message>
        <source>check a character file; exit code 0 only when it is sound</source>
        <translation>проверить файл персонажа; код выхода 0, только если он исправен</translation>
    </message>
    <message>
        <source>Reads FILE.acs as familiar reads it, then decodes every image and reads every sound it names. Prints each problem and exits with 1 if there is any.</source>
        <translation>Читает ФАЙЛ.acs так, как его читает familiar, затем декодирует каждое изображение и читает каждый звук, которые он называет. Выводит каждую неполадку и, если они есть, завершается с кодом 1.</translation>
    </message>
    <message>
        <source>FILE.acs ANIMATION OUT.png</source>
        <translation>ФАЙЛ.acs АНИМАЦИЯ ВЫХОД.png</translation>
    </message>
    <message>
        <source>draw the frames of an animation on one sheet</source>
        <translation>нарисовать кадры анимации на одном листе</translation>
    </message>
    <message>
        <source>Writes OUT.png, a contact sheet of ANIMATION: every frame in order, with its number, its duration and where it may go next, so that an animation can be looked at without the program.</source>
        <translation>Записывает ВЫХОД.png, лист кадров АНИМАЦИИ: все кадры по порядку, с номером, длительностью и тем, куда кадр может перейти, чтобы посмотреть анимацию без программы.</translation>
    </message>
    <message>
        <source>[VOICE]</source>
        <translation>[ГОЛОС]</translation>
    </message>
    <message>
        <source>list the voices: GUID, language and name, one a line</source>
        <translation>перечислить голоса: GUID, язык и название, по одному в строке</translation>
    </message>
    <message>
        <source>Lists the installed voices, or with VOICE those it names. VOICE is a GUID in braces, a language (ru, en-us) or a name as this list prints it; a language names every voice of it, the best first.</source>
        <translation>Перечисляет установленные голоса, а с ГОЛОСОМ — те, что он называет. ГОЛОС — это GUID в фигурных скобках, язык (ru, en-us) или название, как его выводит этот список; язык называет все свои голоса, лучший первым.</translation>
    </message>
    <message>
        <source>--voice VOICE --out FILE.wav TEXT</source>
        <translation>--voice ГОЛОС --out ФАЙЛ.wav ТЕКСТ</translation>
    </message>
    <message>
        <source>speak a text with a voice into a WAV file</source>
        <translation>произнести текст голосом в файл WAV</translation>
    </message>
    <message>
        <source>Speaks TEXT with VOICE into FILE.wav (16-bit PCM). VOICE is a GUID in braces, a language (ru, en-us) or a name as &quot;acstool voices&quot; prints it; --mode is another name for --voice.</source>
        <translation>Произносит ТЕКСТ ГОЛОСОМ в ФАЙЛ.wav (PCM, 16 бит). ГОЛОС — это GUID в фигурных скобках, язык (ru, en-us) или название, как его выводит &quot;acstool voices&quot;; --mode — другое имя для --voice.</translation>
    </message>
    <message>
        <source>Usage: acstool COMMAND ARGUMENTS...
       acstool help [COMMAND]

Commands:
</source>
        <translation>Использование: acstool КОМАНДА АРГУМЕНТЫ...
               acstool help [КОМАНДА]

Команды:
</translation>
    </message>
    <message>
        <source>Usage: acstool %1 %2
</source>
        <translation>Использование: acstool %1 %2
</translation>
    </message>
    <message>
        <source>no command &quot;%1&quot;</source>
        <translation>нет команды &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>неизвестная команда &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;acstool help COMMAND&quot; tells more of a command.</source>
        <translation>&quot;acstool help КОМАНДА&quot; расскажет о команде подробнее.</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot; where only --force may stand</source>
        <translation>лишний аргумент &quot;%1&quot;: на его месте может стоять только --force</translation>
    </message>
    <message>
        <source>unpack takes one file and one folder</source>
        <translation>unpack нужны ФАЙЛ.acs и ПАПКА</translation>
    </message>
</context>
</TS>
