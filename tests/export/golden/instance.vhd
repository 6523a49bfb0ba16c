library ieee;
use ieee.std_logic_1164.all;
entity DEF2 is
  port (
    A : out std_logic;
    Y : out std_logic;
    P : out std_logic;
    D0 : out std_logic;
    D1 : out std_logic;
    D2 : out std_logic;
    D3 : out std_logic;
    E1 : out std_logic
  );
end entity DEF2;

architecture structure of DEF2 is
  component VSRC is
    port (
      P : inout std_logic;
      N : inout std_logic
    );
  end component;
  component RES is
    port (
      \1\ : inout std_logic;
      \2\ : inout std_logic
    );
  end component;
  component CAP is
    port (
      \1\ : inout std_logic;
      \2\ : inout std_logic
    );
  end component;
  component \7400\ is
    port (
      A_A : in std_logic;
      B_A : in std_logic;
      Y_A : out std_logic;
      A_B : in std_logic;
      B_B : in std_logic;
      Y_B : out std_logic;
      A_C : in std_logic;
      B_C : in std_logic;
      Y_C : out std_logic;
      A_D : in std_logic;
      B_D : in std_logic;
      Y_D : out std_logic
    );
  end component;
  signal \0\ : std_logic;
  signal \IN\ : std_logic;
  signal NY : std_logic;
  signal \OUT\ : std_logic;
begin
  V1 : VSRC port map (P => \IN\, N => \0\);
  R1 : RES port map (\1\ => \IN\, \2\ => \OUT\);
  R2 : RES port map (\1\ => \OUT\, \2\ => \0\);
  C1 : CAP port map (\1\ => \OUT\, \2\ => \0\);
  IC1 : \7400\ port map (A_A => \IN\, B_A => \OUT\, Y_A => NY, A_B => NY, B_B => 'Z', Y_B => open, A_C => 'Z', B_C => 'Z', Y_C => open, A_D => 'Z', B_D => 'Z', Y_D => open);
end architecture structure;

library ieee;
use ieee.std_logic_1164.all;
entity DEF1 is
  port (
    A : out std_logic;
    Y : out std_logic;
    P : out std_logic;
    D0 : out std_logic;
    D1 : out std_logic;
    D2 : out std_logic;
    D3 : out std_logic;
    E1 : out std_logic
  );
end entity DEF1;

architecture structure of DEF1 is
  component VSRC is
    port (
      P : inout std_logic;
      N : inout std_logic
    );
  end component;
  component RES is
    port (
      \1\ : inout std_logic;
      \2\ : inout std_logic
    );
  end component;
  component CAP is
    port (
      \1\ : inout std_logic;
      \2\ : inout std_logic
    );
  end component;
  component \7400\ is
    port (
      A_A : in std_logic;
      B_A : in std_logic;
      Y_A : out std_logic;
      A_B : in std_logic;
      B_B : in std_logic;
      Y_B : out std_logic;
      A_C : in std_logic;
      B_C : in std_logic;
      Y_C : out std_logic;
      A_D : in std_logic;
      B_D : in std_logic;
      Y_D : out std_logic
    );
  end component;
  component DEF2 is
    port (
      A : out std_logic;
      Y : out std_logic;
      P : out std_logic;
      D0 : out std_logic;
      D1 : out std_logic;
      D2 : out std_logic;
      D3 : out std_logic;
      E1 : out std_logic
    );
  end component;
  signal \0\ : std_logic;
  signal \IN\ : std_logic;
  signal N7 : std_logic;
  signal N8 : std_logic;
  signal NY : std_logic;
  signal \OUT\ : std_logic;
  signal VCC : std_logic;
begin
  V1 : VSRC port map (P => \IN\, N => \0\);
  R1 : RES port map (\1\ => \IN\, \2\ => \OUT\);
  R2 : RES port map (\1\ => \OUT\, \2\ => \0\);
  C1 : CAP port map (\1\ => \OUT\, \2\ => \0\);
  IC1 : \7400\ port map (A_A => \IN\, B_A => \OUT\, Y_A => NY, A_B => NY, B_B => 'Z', Y_B => open, A_C => 'Z', B_C => 'Z', Y_C => open, A_D => 'Z', B_D => 'Z', Y_D => open);
  U1 : DEF2 port map (A => A, Y => N7, P => VCC, D0 => D0, D1 => D1, D2 => D2, D3 => D3, E1 => open);
  U2 : DEF2 port map (A => N7, Y => N8, P => VCC, D0 => D0, D1 => D1, D2 => D2, D3 => D3, E1 => open);
  U3 : DEF2 port map (A => N8, Y => Y, P => VCC, D0 => D0, D1 => D1, D2 => D2, D3 => D3, E1 => open);
end architecture structure;

