<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>BeamMap</name>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
</context>
<context>
    <name>BeamWedgeLayer</name>
    <message>
        <source>Feixe da antena</source>
        <translation>Antenna beam</translation>
    </message>
</context>
<context>
    <name>ClusterClient</name>
    <message>
        <source>Cluster: a ligar a %1…</source>
        <translation>Cluster: connecting to %1…</translation>
    </message>
    <message>
        <source>Cluster: endereço inválido (%1)</source>
        <translation>Cluster: invalid address (%1)</translation>
    </message>
    <message>
        <source>Cluster: indicativo inválido (%1)</source>
        <translation>Cluster: invalid callsign (%1)</translation>
    </message>
    <message>
        <source>Cluster: ligado a %1 como %2</source>
        <translation>Cluster: connected to %1 as %2</translation>
    </message>
    <message>
        <source>Cluster: ligação a %1 perdida (%2); nova tentativa em %3 s</source>
        <translation>Cluster: connection to %1 lost (%2); trying again in %3 s</translation>
    </message>
    <message>
        <source>Cluster: sem acesso à rede (%1)</source>
        <translation>Cluster: no network access (%1)</translation>
    </message>
</context>
<context>
    <name>DaemonDialog</name>
    <message>
        <source>Testar</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>&amp;Servidor:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>&amp;Porta:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Perguntando a %1:%2…</source>
        <translation>Asking %1:%2…</translation>
    </message>
</context>
<context>
    <name>FeedState</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>desligado</source>
        <translation>off</translation>
    </message>
    <message>
        <source>à escuta, nada ouvido</source>
        <translation>listening, nothing heard</translation>
    </message>
    <message>
        <source>ouvido há %1</source>
        <translation>heard %1 ago</translation>
    </message>
    <message>
        <source>ligado</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>nova tentativa em %1</source>
        <translation>trying again in %1</translation>
    </message>
    <message>
        <source>a ligar…</source>
        <translation>connecting…</translation>
    </message>
    <message>
        <source>recusado</source>
        <translation>refused</translation>
    </message>
</context>
<context>
    <name>GloboSettings</name>
    <message>
        <source>globo: configurações em %1 %2; usando os padrões</source>
        <translation>globo: %2 settings in %1; using the defaults</translation>
    </message>
    <message>
        <source>corrompidas</source>
        <translation>corrupt</translation>
    </message>
    <message>
        <source>ilegíveis</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>globo: valores sem sentido em %1 (%2); usando os padrões para eles</source>
        <translation>globo: meaningless values in %1 (%2); using the defaults for them</translation>
    </message>
    <message>
        <source>globo: não foi possível gravar as configurações em %1</source>
        <translation>globo: could not write the settings to %1</translation>
    </message>
    <message>
        <source>globo: configurações em %1 corrompidas; usando os padrões (cópia guardada em %2)</source>
        <translation>globo: corrupt settings in %1; using the defaults (copy kept as %2)</translation>
    </message>
    <message>
        <source>globo: linhas ilegíveis em %1 ignoradas: %2</source>
        <translation>globo: unreadable lines in %1 skipped: %2</translation>
    </message>
</context>
<context>
    <name>GloboWindow</name>
    <message>
        <source>Globo — Grid Locator</source>
        <translation>Globe — Grid Locator</translation>
    </message>
    <message>
        <source>Grid Locator da sua estação (QTH)</source>
        <translation>Grid Locator of your station (QTH)</translation>
    </message>
    <message>
        <source>Grid Locator da outra estação (DX)</source>
        <translation>Grid Locator of the other station (DX)</translation>
    </message>
    <message>
        <source>ex.: GG66qs</source>
        <translation>e.g. GG66qs</translation>
    </message>
    <message>
        <source>Centrar no QTH</source>
        <translation>Centre on QTH</translation>
    </message>
    <message>
        <source>&amp;QTH:</source>
        <translation>&amp;QTH:</translation>
    </message>
    <message>
        <source>&amp;DX:</source>
        <translation>&amp;DX:</translation>
    </message>
    <message>
        <source>Arraste para girar · roda ou +/− para zoom · setas giram 5° · F mapa plano · L terra · Home vista inicial</source>
        <translation>Drag to turn · wheel or +/− to zoom · arrows turn 5° · F flat map · L land · Home first view</translation>
    </message>
    <message>
        <source>Caminho curto (do QTH)</source>
        <translation>Short path (from QTH)</translation>
    </message>
    <message>
        <source>Azimute reverso (do DX)</source>
        <translation>Back azimuth (from DX)</translation>
    </message>
    <message>
        <source>Caminho longo (do QTH)</source>
        <translation>Long path (from QTH)</translation>
    </message>
    <message>
        <source>Mova o ponteiro sobre o globo</source>
        <translation>Move the pointer over the globe</translation>
    </message>
    <message>
        <source>Fora do globo</source>
        <translation>Off the globe</translation>
    </message>
    <message>
        <source>%1   Lat %2   Long %3</source>
        <translation>%1   Lat %2   Long %3</translation>
    </message>
    <message>
        <source>   %1 km do QTH, azimute %2</source>
        <translation>   %1 km from QTH, azimuth %2</translation>
    </message>
    <message>
        <source>Mapa de azimutes</source>
        <translation>Beam map</translation>
    </message>
    <message>
        <source>Mapa azimutal equidistante centrado no QTH (A)</source>
        <translation>Azimuthal equidistant map centred on the QTH (A)</translation>
    </message>
    <message>
        <source>Sol no QTH</source>
        <translation>Sun at the QTH</translation>
    </message>
    <message>
        <source>Sol no DX</source>
        <translation>Sun at the DX</translation>
    </message>
    <message>
        <source>No ar</source>
        <translation>On the air</translation>
    </message>
    <message>
        <source>G grade de locators · M meridianos e paralelos · N noite · O caminho longo · A mapa de azimutes · clique: DX</source>
        <translation>G locator grid · M meridians and parallels · N night · O long path · A beam map · click: DX</translation>
    </message>
    <message>
        <source>Mova o ponteiro sobre o mapa plano</source>
        <translation>Move the pointer over the flat map</translation>
    </message>
    <message>
        <source>Mova o ponteiro sobre o mapa de azimutes</source>
        <translation>Move the pointer over the beam map</translation>
    </message>
    <message>
        <source>Caminho e sol</source>
        <translation>Path and sun</translation>
    </message>
    <message>
        <source>Rotor</source>
        <translation>Rotor</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Conexões</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>&amp;Mapa</source>
        <translation>&amp;Map</translation>
    </message>
    <message>
        <source>Pai&amp;néis</source>
        <translation>&amp;Panels</translation>
    </message>
    <message>
        <source>WSJT-X</source>
        <translation>WSJT-X</translation>
    </message>
    <message>
        <source>Cluster</source>
        <translation>Cluster</translation>
    </message>
    <message>
        <source>Rádio</source>
        <translation>Rig</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
</context>
<context>
    <name>GpsClient</name>
    <message>
        <source>GPS: endereço inválido (%1)</source>
        <translation>GPS: invalid address (%1)</translation>
    </message>
    <message>
        <source>GPS: sem acesso à rede (%1)</source>
        <translation>GPS: no network access (%1)</translation>
    </message>
    <message>
        <source>GPS: resposta inesperada «%1»</source>
        <translation>GPS: unexpected reply “%1”</translation>
    </message>
    <message>
        <source>GPS: resposta longa demais de %1</source>
        <translation>GPS: reply too long from %1</translation>
    </message>
    <message>
        <source>sem relatório de posição</source>
        <translation>no position report</translation>
    </message>
    <message>
        <source>sem fix</source>
        <translation>no fix</translation>
    </message>
    <message>
        <source>fix 2-D</source>
        <translation>2-D fix</translation>
    </message>
    <message>
        <source>fix 3-D</source>
        <translation>3-D fix</translation>
    </message>
    <message>
        <source>, %1 de %2 satélites</source>
        <translation>, %1 of %2 satellites</translation>
    </message>
    <message>
        <source>GPS: conexão recusada em %1 (o gpsd está rodando?)</source>
        <translation>GPS: connection refused at %1 (is gpsd running?)</translation>
    </message>
    <message>
        <source>GPS: servidor %1 não encontrado</source>
        <translation>GPS: server %1 not found</translation>
    </message>
    <message>
        <source>GPS: conexão com %1 perdida</source>
        <translation>GPS: connection to %1 lost</translation>
    </message>
    <message>
        <source>GPS: erro de rede com %1: %2</source>
        <translation>GPS: network error with %1: %2</translation>
    </message>
</context>
<context>
    <name>GpsFeature</name>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>GPS: novo quadrado %1 (%2)</source>
        <translation>GPS: new square %1 (%2)</translation>
    </message>
    <message>
        <source>Novo quadrado: %1</source>
        <translation>New square: %1</translation>
    </message>
    <message>
        <source>O QTH passou a %1.</source>
        <translation>The QTH is now %1.</translation>
    </message>
</context>
<context>
    <name>GpsPanel</name>
    <message>
        <source>QTH pelo GPS (gpsd)</source>
        <translation>QTH from the GPS (gpsd)</translation>
    </message>
    <message>
        <source>Com fix 2-D ou 3-D, o QTH passa a ser o locator da posição do GPS</source>
        <translation>With a 2-D or 3-D fix the QTH becomes the locator of the GPS&apos;s position</translation>
    </message>
    <message>
        <source>Servidor:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Posição: —</source>
        <translation>Position: —</translation>
    </message>
    <message>
        <source>Posição: %1</source>
        <translation>Position: %1</translation>
    </message>
    <message>
        <source>o QTH fica no último fix</source>
        <translation>the QTH stays at the last fix</translation>
    </message>
</context>
<context>
    <name>GridLayer</name>
    <message>
        <source>Grade de locators</source>
        <translation>Locator grid</translation>
    </message>
    <message>
        <source>Meridianos e paralelos</source>
        <translation>Meridians and parallels</translation>
    </message>
</context>
<context>
    <name>HeardLayer</name>
    <message>
        <source>Estações ouvidas</source>
        <translation>Stations heard</translation>
    </message>
    <message>
        <source>≈ %1 (país pelo prefixo)</source>
        <translation>≈ %1 (country from the prefix)</translation>
    </message>
</context>
<context>
    <name>ListTable</name>
    <message>
        <source>Todas as bandas</source>
        <translation>All bands</translation>
    </message>
</context>
<context>
    <name>LocatorField</name>
    <message>
        <source>“%1”: um locator tem 2, 4, 6, 8 ou 10 caracteres, não %2</source>
        <translation>“%1”: a locator has 2, 4, 6, 8 or 10 characters, not %2</translation>
    </message>
    <message>
        <source>um espaço</source>
        <translation>a space</translation>
    </message>
    <message>
        <source>um algarismo de 0 a 9</source>
        <translation>a digit 0 to 9</translation>
    </message>
    <message>
        <source>uma letra de %1 a %2</source>
        <translation>a letter %1 to %2</translation>
    </message>
    <message>
        <source>“%1”: o caractere %2 é %3, deveria ser %4</source>
        <translation>“%1”: character %2 is %3, should be %4</translation>
    </message>
</context>
<context>
    <name>LogFollower</name>
    <message>
        <source>%1 é uma pasta, não um log</source>
        <translation>%1 is a folder, not a log</translation>
    </message>
    <message>
        <source>não foi possível abrir %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>%1 foi apagado; o mapa mostra o último estado lido</source>
        <translation>%1 was deleted; the map shows the last state read</translation>
    </message>
    <message>
        <source>%1: 1 registro</source>
        <translation>%1: 1 record</translation>
    </message>
    <message>
        <source>%1: %2 registros</source>
        <translation>%1: %2 records</translation>
    </message>
    <message>
        <source>, %1 fora do mapa (sem quadrado ou banda)</source>
        <translation>, %1 off the map (no square or band)</translation>
    </message>
    <message>
        <source>, 1 defeito no arquivo</source>
        <translation>, 1 fault in the file</translation>
    </message>
    <message>
        <source>, %1 defeitos no arquivo</source>
        <translation>, %1 faults in the file</translation>
    </message>
    <message>
        <source>%1: nenhum dado ADIF (nem campo, &lt;EOH&gt; ou &lt;EOR&gt;)</source>
        <translation>%1: no ADIF data (no field, &lt;EOH&gt; or &lt;EOR&gt;)</translation>
    </message>
    <message>
        <source>Nenhum log aberto</source>
        <translation>No log open</translation>
    </message>
    <message>
        <source>Satélite</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>Todas as bandas</source>
        <translation>All bands</translation>
    </message>
    <message>
        <source>%1: %2 trabalhados, %3 confirmados</source>
        <translation>%1: %2 worked, %3 confirmed</translation>
    </message>
    <message>
        <source>%1: %2 trabalhados, %3 confirmados de %4</source>
        <translation>%1: %2 worked, %3 confirmed of %4</translation>
    </message>
    <message>
        <source>lendo %1… %2%</source>
        <translation>reading %1… %2%</translation>
    </message>
    <message>
        <source>e mais %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>e %1 entidades extintas (não contam)</source>
        <translation>and %1 deleted entities (not counted)</translation>
    </message>
</context>
<context>
    <name>LogPanel</name>
    <message>
        <source>Log…</source>
        <translation>Log…</translation>
    </message>
    <message>
        <source>Abrir um log ADIF (.adi) e mostrar os quadrados trabalhados e confirmados</source>
        <translation>Open an ADIF log (.adi) and show the worked and confirmed squares</translation>
    </message>
    <message>
        <source>Cartão e LoTW</source>
        <translation>Card and LoTW</translation>
    </message>
    <message>
        <source>Só cartão</source>
        <translation>Card only</translation>
    </message>
    <message>
        <source>Só LoTW</source>
        <translation>LoTW only</translation>
    </message>
    <message>
        <source>Sem diploma</source>
        <translation>No award</translation>
    </message>
    <message>
        <source>FFMA (488 quadrados, 6 m)</source>
        <translation>FFMA (488 squares, 6 m)</translation>
    </message>
    <message>
        <source>Abrir log ADIF</source>
        <translation>Open ADIF log</translation>
    </message>
    <message>
        <source>Logs ADIF (*.adi *.adif *.ADI);;Todos os arquivos (*)</source>
        <translation>ADIF logs (*.adi *.adif *.ADI);;All files (*)</translation>
    </message>
    <message>
        <source>Todas as bandas</source>
        <translation>All bands</translation>
    </message>
    <message>
        <source>Satélite</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>Todos os modos</source>
        <translation>All modes</translation>
    </message>
    <message>
        <source>Nenhum log aberto</source>
        <translation>No log open</translation>
    </message>
    <message>
        <source>WAZ (40 zonas CQ)</source>
        <translation>WAZ (40 CQ zones)</translation>
    </message>
    <message>
        <source>WAS (50 estados)</source>
        <translation>WAS (50 states)</translation>
    </message>
</context>
<context>
    <name>LogProgress</name>
    <message>
        <source>Log de contatos</source>
        <translation>Contact log</translation>
    </message>
    <message>
        <source>Lendo %1…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LongPathLayer</name>
    <message>
        <source>Caminho longo</source>
        <translation>Long path</translation>
    </message>
</context>
<context>
    <name>NeedAlerts</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 em %2: %3</source>
        <translation>%1 on %2: %3</translation>
    </message>
    <message>
        <source>Estação necessária: %1</source>
        <translation>Needed station: %1</translation>
    </message>
</context>
<context>
    <name>NeedText</name>
    <message>
        <source>zona CQ %1</source>
        <translation>CQ zone %1</translation>
    </message>
    <message>
        <source>quadrado %1</source>
        <translation>square %1</translation>
    </message>
    <message>
        <source>novo DXCC: %1</source>
        <translation>new DXCC: %1</translation>
    </message>
    <message>
        <source>nova zona CQ %1</source>
        <translation>new CQ zone %1</translation>
    </message>
    <message>
        <source>novo estado: %1</source>
        <translation>new state: %1</translation>
    </message>
    <message>
        <source>quadrado novo: %1</source>
        <translation>new square: %1</translation>
    </message>
    <message>
        <source>novo nesta banda: %1</source>
        <translation>new on this band: %1</translation>
    </message>
    <message>
        <source>%1 novo em %2</source>
        <translation>%1 new on %2</translation>
    </message>
    <message>
        <source>novo neste modo: %1</source>
        <translation>new in this mode: %1</translation>
    </message>
    <message>
        <source>%1 novo neste modo em %2</source>
        <translation>%1 new in this mode on %2</translation>
    </message>
    <message>
        <source>%1 trabalhado, não confirmado</source>
        <translation>%1 worked, not confirmed</translation>
    </message>
    <message>
        <source>confirmado</source>
        <translation>confirmed</translation>
    </message>
</context>
<context>
    <name>NightLayer</name>
    <message>
        <source>Noite</source>
        <translation>Night</translation>
    </message>
</context>
<context>
    <name>OnAir</name>
    <message>
        <source>WSJT-X: a responder a %1</source>
        <translation>WSJT-X: answering %1</translation>
    </message>
    <message>
        <source>WSJT-X: contacto com %1 em %2 registado</source>
        <translation>WSJT-X: contact with %1 in %2 logged</translation>
    </message>
    <message>
        <source>WSJT-X: não foi possível responder a %1</source>
        <translation>WSJT-X: could not answer %1</translation>
    </message>
    <message>
        <source>WSJT-X: o CQ de %1 foi apagado da janela do WSJT-X; espere pelo próximo</source>
        <translation>WSJT-X: the CQ of %1 was erased from WSJT-X&apos;s window; wait for the next one</translation>
    </message>
    <message>
        <source>ficheiro de países %1 não encontrado</source>
        <translation>country file %1 not found</translation>
    </message>
    <message>
        <source>não foi possível ler %1</source>
        <translation>cannot read %1</translation>
    </message>
</context>
<context>
    <name>OnAirDialog</name>
    <message>
        <source>No ar</source>
        <translation>On the air</translation>
    </message>
    <message>
        <source>WSJT-X</source>
        <translation>WSJT-X</translation>
    </message>
    <message>
        <source>&amp;Receber as mensagens do WSJT-X</source>
        <translation>&amp;Receive WSJT-X&apos;s messages</translation>
    </message>
    <message>
        <source>vazio: só 127.0.0.1</source>
        <translation>empty: 127.0.0.1 only</translation>
    </message>
    <message>
        <source>O grupo multicast que o WSJT-X usa, ex.: 239.255.0.1</source>
        <translation>The multicast group WSJT-X uses, e.g. 239.255.0.1</translation>
    </message>
    <message>
        <source>seguir o WSJT-X</source>
        <translation>follow WSJT-X</translation>
    </message>
    <message>
        <source>O DX do WSJT-X passa a ser o DX do mapa</source>
        <translation>WSJT-X&apos;s DX becomes the map&apos;s DX</translation>
    </message>
    <message>
        <source>&amp;Porta UDP:</source>
        <translation>UDP &amp;port:</translation>
    </message>
    <message>
        <source>&amp;Grupo multicast:</source>
        <translation>Multicast &amp;group:</translation>
    </message>
    <message>
        <source>Cluster de DX</source>
        <translation>DX cluster</translation>
    </message>
    <message>
        <source>&amp;Ligar ao cluster de DX</source>
        <translation>&amp;Connect to the DX cluster</translation>
    </message>
    <message>
        <source>ex.: dxc.exemplo.org</source>
        <translation>e.g. dxc.example.org</translation>
    </message>
    <message>
        <source>ex.: PY2XYZ</source>
        <translation>e.g. PY2XYZ</translation>
    </message>
    <message>
        <source>&amp;Servidor:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>P&amp;orta:</source>
        <translation>P&amp;ort:</translation>
    </message>
    <message>
        <source>&amp;Indicativo:</source>
        <translation>C&amp;allsign:</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>&amp;Marcadores somem após:</source>
        <translation>&amp;Markers go after:</translation>
    </message>
    <message>
        <source>%1: escreva um número de 1 a 65535.</source>
        <translation>%1: type a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>Porta do WSJT-X</source>
        <translation>WSJT-X port</translation>
    </message>
    <message>
        <source>Grupo multicast do WSJT-X: %1 não é um endereço multicast (224.0.0.0 a 239.255.255.255, ou ff00::/8); deixe vazio para 127.0.0.1.</source>
        <translation>WSJT-X multicast group: %1 is no multicast address (224.0.0.0 to 239.255.255.255, or ff00::/8); leave it empty for 127.0.0.1.</translation>
    </message>
    <message>
        <source>Servidor do cluster: escreva o nome ou o endereço do nó, sem espaços.</source>
        <translation>Cluster server: type the node&apos;s name or address, without spaces.</translation>
    </message>
    <message>
        <source>Porta do cluster</source>
        <translation>Cluster port</translation>
    </message>
    <message>
        <source>Indicativo: o cluster pede o seu indicativo para entrar.</source>
        <translation>Callsign: the cluster asks for your callsign to log in.</translation>
    </message>
    <message>
        <source>Indicativo: use de 2 a 16 letras, algarismos, / ou - (ex.: PY2XYZ, EA8/DL1ABC).</source>
        <translation>Callsign: use 2 to 16 letters, digits, / or - (e.g. PY2XYZ, EA8/DL1ABC).</translation>
    </message>
    <message>
        <source>Tempo dos marcadores: de 1 a %1 minutos.</source>
        <translation>Markers&apos; time: from 1 to %1 minutes.</translation>
    </message>
</context>
<context>
    <name>OnAirSettings</name>
    <message>
        <source>WSJT-X e cluster…</source>
        <translation>WSJT-X and cluster…</translation>
    </message>
    <message>
        <source>Porta e grupo do WSJT-X, servidor e indicativo do cluster de DX, tempo dos marcadores</source>
        <translation>WSJT-X&apos;s port and group, the DX cluster&apos;s server and callsign, how long markers stay</translation>
    </message>
</context>
<context>
    <name>RigClient</name>
    <message>
        <source>Rádio: sem resposta de %1 em %2 s</source>
        <translation>Rig: no answer from %1 in %2 s</translation>
    </message>
    <message>
        <source>Rádio: %1 Hz %2 não é sintonia possível</source>
        <translation>Rig: %1 Hz %2 cannot be tuned</translation>
    </message>
    <message>
        <source>Rádio: sem acesso à rede (%1)</source>
        <translation>Rig: no network access (%1)</translation>
    </message>
    <message>
        <source>Rádio: endereço inválido (%1)</source>
        <translation>Rig: invalid address (%1)</translation>
    </message>
    <message>
        <source>Rádio recusou «%1»: %2 (RPRT %3%4)</source>
        <translation>Rig refused “%1”: %2 (RPRT %3%4)</translation>
    </message>
    <message>
        <source>Rádio: resposta inesperada «%1» a «%2»</source>
        <translation>Rig: unexpected reply “%1” to “%2”</translation>
    </message>
    <message>
        <source>Rádio: resposta longa demais a «%1»</source>
        <translation>Rig: reply too long to “%1”</translation>
    </message>
    <message>
        <source>Rádio: conexão recusada em %1 (o rigctld está rodando?)</source>
        <translation>Rig: connection refused at %1 (is rigctld running?)</translation>
    </message>
    <message>
        <source>Rádio: servidor %1 não encontrado</source>
        <translation>Rig: server %1 not found</translation>
    </message>
    <message>
        <source>Rádio: conexão com %1 perdida</source>
        <translation>Rig: connection to %1 lost</translation>
    </message>
    <message>
        <source>Rádio: erro de rede com %1: %2</source>
        <translation>Rig: network error with %1: %2</translation>
    </message>
</context>
<context>
    <name>RigDialog</name>
    <message>
        <source>Rádio</source>
        <translation>Rig</translation>
    </message>
    <message>
        <source>O rigctld do Hamlib atende na porta %1 por padrão.</source>
        <translation>Hamlib&apos;s rigctld listens on port %1 by default.</translation>
    </message>
    <message>
        <source>&amp;Feixe da antena:</source>
        <translation>Antenna &amp;beam:</translation>
    </message>
    <message>
        <source>O rádio responde: %1</source>
        <translation>The rig answers: %1</translation>
    </message>
</context>
<context>
    <name>RigFeature</name>
    <message>
        <source>Rádio</source>
        <translation>Rig</translation>
    </message>
</context>
<context>
    <name>RigPanel</name>
    <message>
        <source>Ligar ao rádio (rigctld)</source>
        <translation>Connect to the rig (rigctld)</translation>
    </message>
    <message>
        <source>Lê a frequência, o modo e o PTT do rádio pelo rigctld do Hamlib; um clique num spot sintoniza o rádio</source>
        <translation>Reads the rig&apos;s frequency, mode and PTT through Hamlib&apos;s rigctld; a click on a spot tunes the rig</translation>
    </message>
    <message>
        <source>A banda segue o rádio</source>
        <translation>The band follows the rig</translation>
    </message>
    <message>
        <source>A banda do log e dos spots passa a ser a do rádio</source>
        <translation>The band of the log and of the spots becomes the rig&apos;s</translation>
    </message>
    <message>
        <source>Rádio…</source>
        <translation>Rig…</translation>
    </message>
    <message>
        <source>Servidor e porta do rigctld do Hamlib; abertura do feixe da antena</source>
        <translation>Host and port of Hamlib&apos;s rigctld; the antenna&apos;s beam width</translation>
    </message>
    <message>
        <source>Rádio: sintonizado em %1 %2</source>
        <translation>Rig: tuned to %1 %2</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>— kHz</source>
        <translation>— kHz</translation>
    </message>
    <message>
        <source>modo —</source>
        <translation>mode —</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>ligado a %1</source>
        <translation>connected to %1</translation>
    </message>
    <message>
        <source>Rádio: não ligado; o spot não foi sintonizado</source>
        <translation>Rig: not connected; the spot was not tuned</translation>
    </message>
</context>
<context>
    <name>RosterFeature</name>
    <message>
        <source>Quem está no ar</source>
        <translation>Who is on the air</translation>
    </message>
</context>
<context>
    <name>RosterModel</name>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>posição aproximada: a da entidade (país pelo prefixo)</source>
        <translation>approximate position: the entity&apos;s (country from the prefix)</translation>
    </message>
    <message>
        <source>Indicativo</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Quadrado</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Entidade</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>Zona</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Distância</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Azimute</source>
        <translation>Azimuth</translation>
    </message>
    <message>
        <source>Sinal / comentário</source>
        <translation>Signal / comment</translation>
    </message>
    <message>
        <source>Há</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Porquê</source>
        <translation>Why</translation>
    </message>
</context>
<context>
    <name>RosterPanel</name>
    <message>
        <source>só os necessários</source>
        <translation>needed only</translation>
    </message>
    <message>
        <source>Só as estações de que o log precisa</source>
        <translation>Only the stations the log needs</translation>
    </message>
    <message>
        <source>só CQ</source>
        <translation>CQ only</translation>
    </message>
    <message>
        <source>Só quem chama CQ no WSJT-X</source>
        <translation>Only those calling CQ in WSJT-X</translation>
    </message>
    <message>
        <source>som</source>
        <translation>sound</translation>
    </message>
    <message>
        <source>Um som quando aparece uma estação necessária</source>
        <translation>A sound when a needed station appears</translation>
    </message>
    <message>
        <source>notificação</source>
        <translation>notification</translation>
    </message>
    <message>
        <source>Uma notificação do ambiente de trabalho quando aparece uma estação necessária</source>
        <translation>A desktop notification when a needed station appears</translation>
    </message>
    <message>
        <source>cores no WSJT-X</source>
        <translation>colours in WSJT-X</translation>
    </message>
    <message>
        <source>As estações necessárias coloridas na janela Band Activity do WSJT-X</source>
        <translation>The needed stations coloured in WSJT-X&apos;s Band Activity window</translation>
    </message>
    <message>
        <source>Avisar:</source>
        <translation>Alert:</translation>
    </message>
    <message numerus="yes">
        <source>%n estação(ões) no ar</source>
        <translation>
            <numerusform>%n station on the air</numerusform>
            <numerusform>%n stations on the air</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n necessária(s)</source>
        <translation>
            <numerusform>%n needed</numerusform>
            <numerusform>%n needed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RotatorClient</name>
    <message>
        <source>Rotor: posição inválida</source>
        <translation>Rotor: invalid position</translation>
    </message>
    <message>
        <source>Rotor: endereço inválido (%1)</source>
        <translation>Rotor: invalid address (%1)</translation>
    </message>
    <message>
        <source>Rotor recusou «%1»: %2 (RPRT %3%4)</source>
        <translation>Rotor refused “%1”: %2 (RPRT %3%4)</translation>
    </message>
    <message>
        <source>Rotor: resposta inesperada «%1» a «%2»</source>
        <translation>Rotor: unexpected reply “%1” to “%2”</translation>
    </message>
    <message>
        <source>Rotor: resposta longa demais a «%1»</source>
        <translation>Rotor: reply too long to “%1”</translation>
    </message>
    <message>
        <source>Rotor: conexão recusada em %1 (o rotctld está rodando?)</source>
        <translation>Rotor: connection refused at %1 (is rotctld running?)</translation>
    </message>
    <message>
        <source>Rotor: servidor %1 não encontrado</source>
        <translation>Rotor: server %1 not found</translation>
    </message>
    <message>
        <source>Rotor: conexão com %1 perdida</source>
        <translation>Rotor: connection to %1 lost</translation>
    </message>
    <message>
        <source>Rotor: erro de rede com %1: %2</source>
        <translation>Rotor: network error with %1: %2</translation>
    </message>
    <message>
        <source>Rotor: sem resposta de %1 em %2 s</source>
        <translation>Rotor: no reply from %1 in %2 s</translation>
    </message>
    <message>
        <source>Rotor: sem acesso à rede (%1)</source>
        <translation>Rotor: no network access (%1)</translation>
    </message>
</context>
<context>
    <name>RotatorDialog</name>
    <message>
        <source>Rotor</source>
        <translation>Rotor</translation>
    </message>
    <message>
        <source>O rotctld do Hamlib atende na porta %1 por padrão.</source>
        <translation>Hamlib&apos;s rotctld listens on port %1 by default.</translation>
    </message>
    <message>
        <source>O rotor responde: azimute %1°, elevação %2°</source>
        <translation>The rotor answers: azimuth %1°, elevation %2°</translation>
    </message>
</context>
<context>
    <name>RotatorPanel</name>
    <message>
        <source>A&amp;pontar (curto)</source>
        <translation>&amp;Point (short)</translation>
    </message>
    <message>
        <source>Gira a antena para o azimute do caminho curto até o DX</source>
        <translation>Turns the antenna to the short-path azimuth of the DX</translation>
    </message>
    <message>
        <source>Apontar (&amp;longo)</source>
        <translation>Point (&amp;long)</translation>
    </message>
    <message>
        <source>Gira a antena para o azimute do caminho longo até o DX</source>
        <translation>Turns the antenna to the long-path azimuth of the DX</translation>
    </message>
    <message>
        <source>Pa&amp;rar</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Para o rotor</source>
        <translation>Stops the rotor</translation>
    </message>
    <message>
        <source>Rotor…</source>
        <translation>Rotor…</translation>
    </message>
    <message>
        <source>Servidor e porta do rotctld do Hamlib</source>
        <translation>Server and port of Hamlib&apos;s rotctld</translation>
    </message>
    <message>
        <source>Rotor: apontando para %1°</source>
        <translation>Rotor: turning to %1°</translation>
    </message>
    <message>
        <source>Rotor: parando</source>
        <translation>Rotor: stopping</translation>
    </message>
    <message>
        <source>Rotor: %1°</source>
        <translation>Rotor: %1°</translation>
    </message>
    <message>
        <source>girando</source>
        <translation>turning</translation>
    </message>
    <message>
        <source>recusou</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>parado</source>
        <translation>idle</translation>
    </message>
</context>
<context>
    <name>SpotsLayer</name>
    <message>
        <source>Spots do cluster</source>
        <translation>Cluster spots</translation>
    </message>
    <message>
        <source>spot %1 em %2 kHz</source>
        <translation>spot %1 on %2 kHz</translation>
    </message>
    <message>
        <source>país pelo prefixo</source>
        <translation>country from the prefix</translation>
    </message>
</context>
<context>
    <name>SpotsModel</name>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>Azimute</source>
        <translation>Azimuth</translation>
    </message>
    <message>
        <source>Distância</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Frequência</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Indicativo</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>de %1</source>
        <translation>de %1</translation>
    </message>
</context>
<context>
    <name>SpotsPanel</name>
    <message>
        <source>O DX do WSJT-X passa a ser o DX do mapa</source>
        <translation>WSJT-X&apos;s DX becomes the map&apos;s DX</translation>
    </message>
    <message>
        <source>seguir o WSJT-X</source>
        <translation>follow WSJT-X</translation>
    </message>
</context>
<context>
    <name>SunTimesLabel</name>
    <message>
        <source>Dia local %1</source>
        <translation>Local day %1</translation>
    </message>
    <message>
        <source>sol sempre acima do horizonte</source>
        <translation>sun always above the horizon</translation>
    </message>
    <message>
        <source>sol sempre abaixo do horizonte</source>
        <translation>sun always below the horizon</translation>
    </message>
    <message>
        <source>Nascer %1</source>
        <translation>Sunrise %1</translation>
    </message>
    <message>
        <source>Pôr %1</source>
        <translation>Sunset %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Grid Locator p/ TELVAN</source>
        <translation>Grid Locator for TELVAN</translation>
    </message>
    <message>
        <source>Grid Locator:</source>
        <translation>Grid Locator:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <source>QTH FONTE</source>
        <translation>SOURCE QTH</translation>
    </message>
    <message>
        <source>Quando a latitude é negativa representa o SUL
Quando a latitude é positiva representa o NORTE
Coloque o dados como no exemplo -23:12:50</source>
        <translation>A negative latitude is SOUTH
A positive latitude is NORTH
Enter the value as in the example -23:12:50</translation>
    </message>
    <message>
        <source>Quando a longitude é negativa representa o OESTE
Quando a longitude é positiva representa o LESTE
Coloque o dados como no exemplo -23:12:50</source>
        <translation>A negative longitude is WEST
A positive longitude is EAST
Enter the value as in the example -23:12:50</translation>
    </message>
    <message>
        <source>Coloque o Grid Locator neste edit box</source>
        <translation>Enter the Grid Locator in this box</translation>
    </message>
    <message>
        <source>Grid -&gt; Lat</source>
        <translation>Grid -&gt; Lat</translation>
    </message>
    <message>
        <source>Lat -&gt; Grid</source>
        <translation>Lat -&gt; Grid</translation>
    </message>
    <message>
        <source>QTH DESTINO</source>
        <translation>DESTINATION QTH</translation>
    </message>
    <message>
        <source>Cada quadrado do grid locator tem como dimensão 2x3 Quilometros</source>
        <translation>Each grid locator square measures 2x3 kilometres</translation>
    </message>
    <message>
        <source>Cada quadrado do grid locator tem como dimensão 3,6 x 5,4 Quilometros</source>
        <translation>Each grid locator square measures 3.6 x 5.4 kilometres</translation>
    </message>
    <message>
        <source>Dist e Azimute</source>
        <translation>Dist/Azimuth</translation>
    </message>
    <message>
        <source>Latitude/Longitude inválida</source>
        <translation>Invalid Latitude/Longitude</translation>
    </message>
    <message>
        <source>Valor inválido.</source>
        <translation>Invalid value.</translation>
    </message>
</context>
<context>
    <name>WorkedLayer</name>
    <message>
        <source>Quadrados do log</source>
        <translation>Log squares</translation>
    </message>
</context>
<context>
    <name>WorkedOverlay</name>
    <message>
        <source>necessário</source>
        <translation>needed</translation>
    </message>
    <message>
        <source>satélite</source>
        <translation>satellite</translation>
    </message>
    <message>
        <source>confirmado</source>
        <translation>confirmed</translation>
    </message>
    <message>
        <source>trabalhado</source>
        <translation>worked</translation>
    </message>
    <message>
        <source>não trabalhado</source>
        <translation>not worked</translation>
    </message>
</context>
<context>
    <name>WsjtxListener</name>
    <message>
        <source>WSJT-X: %1 não é um endereço de grupo multicast</source>
        <translation>WSJT-X: %1 is not a multicast group address</translation>
    </message>
    <message>
        <source>WSJT-X: datagrama inválido descartado (%1)</source>
        <translation>WSJT-X: invalid datagram dropped (%1)</translation>
    </message>
    <message>
        <source>WSJT-X: não foi possível escutar em %1:%2 (%3)</source>
        <translation>WSJT-X: cannot listen on %1:%2 (%3)</translation>
    </message>
    <message>
        <source>WSJT-X: porta inválida (%1)</source>
        <translation>WSJT-X: invalid port (%1)</translation>
    </message>
    <message>
        <source>WSJT-X: sem acesso à rede (%1)</source>
        <translation>WSJT-X: no network access (%1)</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Grid Locator não é válido.</source>
        <translation>Grid Locator is not valid.</translation>
    </message>
</context>
<context>
    <name>rotator</name>
    <message>
        <source>sem erro</source>
        <translation>no error</translation>
    </message>
    <message>
        <source>parâmetro inválido</source>
        <translation>invalid parameter</translation>
    </message>
    <message>
        <source>configuração inválida</source>
        <translation>invalid configuration</translation>
    </message>
    <message>
        <source>falta de memória</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>função não implementada</source>
        <translation>feature not implemented</translation>
    </message>
    <message>
        <source>tempo de comunicação esgotado</source>
        <translation>communication timed out</translation>
    </message>
    <message>
        <source>erro de entrada/saída</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>erro interno do Hamlib</source>
        <translation>internal Hamlib error</translation>
    </message>
    <message>
        <source>erro de protocolo</source>
        <translation>protocol error</translation>
    </message>
    <message>
        <source>comando rejeitado pelo rotor</source>
        <translation>command rejected by the rotor</translation>
    </message>
    <message>
        <source>comando executado, mas com argumento truncado</source>
        <translation>command performed, but with its argument truncated</translation>
    </message>
    <message>
        <source>função não disponível</source>
        <translation>feature not available</translation>
    </message>
    <message>
        <source>VFO não endereçável</source>
        <translation>VFO not addressable</translation>
    </message>
    <message>
        <source>erro de comunicação no barramento</source>
        <translation>communication bus error</translation>
    </message>
    <message>
        <source>colisão no barramento</source>
        <translation>communication bus collision</translation>
    </message>
    <message>
        <source>argumento ou ponteiro inválido</source>
        <translation>invalid argument or pointer</translation>
    </message>
    <message>
        <source>VFO inválido</source>
        <translation>invalid VFO</translation>
    </message>
    <message>
        <source>argumento fora do domínio da função</source>
        <translation>argument outside the function&apos;s domain</translation>
    </message>
    <message>
        <source>função obsoleta</source>
        <translation>deprecated function</translation>
    </message>
    <message>
        <source>erro de segurança</source>
        <translation>security error</translation>
    </message>
    <message>
        <source>rotor desligado</source>
        <translation>rotor powered off</translation>
    </message>
    <message>
        <source>erro desconhecido</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>comando rejeitado pelo rádio</source>
        <translation>command rejected by the rig</translation>
    </message>
    <message>
        <source>rádio desligado</source>
        <translation>rig powered off</translation>
    </message>
</context>
</TS>
